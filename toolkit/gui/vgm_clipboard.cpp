/*
 * Moves text and widget pictures between the program and Qt's clipboard, and reports changes
 * through a single hook. Each function copes with a clipboard that is not there by doing nothing
 * or returning an empty result.
 */
#include "toolkit/gui/vgm_clipboard.h"

#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPixmap>

void Vgm_ClipboardSetText(const char* text) {
  if (QClipboard* c = QApplication::clipboard()) c->setText(qt_text(text));
}

std::string Vgm_ClipboardText() {
  QClipboard* c = QApplication::clipboard();
  if (!c) return std::string();
  QString text = c->text();
  // Text from other programs may end its lines with carriage returns.
  text.remove(QChar('\r'));
  return ansi_text(text);
}

// Text that is present but empty counts as none.
int Vgm_ClipboardHasText() {
  QClipboard* c = QApplication::clipboard();
  const QMimeData* data = c ? c->mimeData() : nullptr;
  return data && data->hasText() && !data->text().isEmpty() ? 1 : 0;
}

namespace {
void (*clipboardChangeHook)() = nullptr;
}  // namespace

// The hook is stored before the connection is checked, so a later call swaps or clears it without
// connecting twice. Without a clipboard `connected` stays false and the next call tries again.
void Vgm_SetClipboardChangeHook(void (*hook)()) {
  static bool connected = false;
  clipboardChangeHook = hook;
  QClipboard* c = QApplication::clipboard();
  if (connected || !c) return;
  QObject::connect(c, &QClipboard::dataChanged, [] {
    if (clipboardChangeHook) clipboardChangeHook();
  });
  connected = true;
}

int Vgm_ClipboardSetWidgetPicture(VgmWidget* widget) {
  QClipboard* c = QApplication::clipboard();
  if (!c || !widget || widget->dead || !widget->qt) return 0;
  const QPixmap picture = widget->qt->grab();
  // An empty rendering returns before setImage, so the clipboard keeps its content.
  if (picture.isNull()) return 0;
  c->setImage(picture.toImage());
  return 1;
}

void Vgm_ClipboardPictureSize(int* width, int* height) {
  QClipboard* c = QApplication::clipboard();
  const QImage image = c ? c->image() : QImage();
  if (width) *width = image.isNull() ? 0 : image.width();
  if (height) *height = image.isNull() ? 0 : image.height();
}
