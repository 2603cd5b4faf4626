/*
 * Implements edit fields as an EditBox that holds a label and one value widget, either a QLineEdit
 * or a QPlainTextEdit. make_edit builds it from a layout node and binds it, and the Tkit_Edit
 * functions find it again through box and branch on which of the two value widgets exists.
 * Settings that Qt cannot hand back, such as font names and option bits, are kept in the EditBox
 * beside the Qt state. The value's alignment is kept in the VgmWidget instead and applied by
 * align_edit. Changes to options or label sizes must be followed by apply_read_only or
 * layoutParts, as the setters here do.
 */
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_opening.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <algorithm>
#include <cmath>

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// A multi-line value takes its presses in its viewport, past the area's
// own events: the press is routed as the area's (event 104), so that a
// field that takes no typing (right to left) opens its entry when clicked
// as a one-line field does. Handled by the window, the viewport never sees it.
class AreaPressRouter : public QObject {
 public:
  explicit AreaPressRouter(Routed<QPlainTextEdit>* area) : QObject(area), area_(area) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Only presses are routed; moves, releases and other events reach the viewport as usual.
    if (e->type() != QEvent::MouseButtonPress || !area_->owner) return QObject::eventFilter(watched, e);
    bool passedOn = false;
    // The lambda stands where Qt's own handling would be and only notes that it was reached. If it
    // was, the filter returns false and the viewport gets the press; if not, the press ends here.
    route_qt_event(area_->owner, area_, e, [&passedOn](QEvent*) {
      passedOn = true;
      return false;
    });
    return !passedOn;
  }

 private:
  Routed<QPlainTextEdit>* area_;
};

// The Qt widget of an edit field: a label and a one-line or multi-line value.
class EditBox : public QWidget {
 public:
  EditBox(QWidget* parent, bool multiLine) : QWidget(parent) {
    label = new QLabel(this);
    if (multiLine) {
      area = new Routed<QPlainTextEdit>(this);
      // Tab belongs to the text of a multi-line field and does not move the focus on.
      area->setTabChangesFocus(false);
      area->viewport()->installEventFilter(new AreaPressRouter(area));
    } else {
      line = new Routed<QLineEdit>(this);
    }
  }
  // The constructor makes exactly one of the two, so the result is not null.
  QWidget* value() const { return line ? static_cast<QWidget*>(line) : static_cast<QWidget*>(area); }
  // A label height wins over a label width. In a box of 200 x 50, a height of 16 puts the value at
  // (0, 16) with 200 x 34; with no height, a width of 60 puts it at (60, 0) with 140 x 50. It runs
  // on each resize and must also be called when a label size changes.
  void layoutParts() {
    if (labelHeight > 0) {
      label->setVisible(true);
      label->setGeometry(0, 0, width(), labelHeight);
      value()->setGeometry(0, labelHeight, width(), std::max(0, height() - labelHeight));
      return;
    }
    int lw = labelWidth;
    label->setVisible(lw > 0);
    label->setGeometry(0, 0, lw, height());
    value()->setGeometry(lw, 0, std::max(0, width() - lw), height());
  }

  QLabel* label = nullptr;
  // Exactly one of line and area is set, and it stays so for the life of the box.
  Routed<QLineEdit>* line = nullptr;
  Routed<QPlainTextEdit>* area = nullptr;
  int labelWidth = 0;
  int labelHeight = 0;  // above 0: the label stands above the value
  // Bit 1 means one line and is fixed at creation; bit 2 stops typing, cutting and pasting.
  int options = 1;
  bool takesFocus = true;  // focus=0: a text only shown takes no focus at all
  // True while the value's ground is transparent and typingGround holds the brush to put back.
  bool onReadOnlyGround = false;
  QBrush typingGround;  // the value's ground while it takes typing
  // 0 means no limit of the field's own.
  int maxLength = 0;
  int labelAlignment = VgmAlign_Left;
  // Names as they were given, since the QFont made from them is not turned back into a name; empty
  // until set.
  std::string labelFont;
  std::string valueFont;

 protected:
  void resizeEvent(QResizeEvent*) override { layoutParts(); }
};

// A multi-line field hands its text over with CR LF between lines, as the
// project files keep it; Qt keeps bare line feeds. Converting both ways
// lets an untouched text compare equal to what was stored.
QString area_text_in(const char* text) {
  QString qt = qt_text(text);
  qt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return qt;
}

// Puts a CR before each line feed: "ab", line feed, "cd" has 5 characters inside Qt and leaves
// with 6.
std::string area_text_out(const QPlainTextEdit* area) {
  const std::string plain = ansi_text(area->toPlainText());
  std::string out;
  out.reserve(plain.size());
  for (char c : plain) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Serves both the one-line and the multi-line class; null for a null, dead or other kind of
// widget.
EditBox* box(const VgmWidget* w) {
  if (!w || w->dead || (w->cls != VgmClass_Edit && w->cls != VgmClass_TextArea)) return nullptr;
  return dynamic_cast<EditBox*>(w->qt.data());
}

// A field that takes no typing looks so and lets Tab pass it: its value
// sits on the ground around it (the window's on the screen, the paper's on
// a printed form), and only a click gives it the keys (to copy the value).
// A ground given later (the layout's back, the right-to-left entry's
// colour) stands over it.
void apply_read_only(EditBox* b) {
  const bool readOnly = (b->options & TkitEdit_ReadOnly) != 0;
  QWidget* value = b->value();
  if (b->line)
    b->line->setReadOnly(readOnly);
  else
    b->area->setReadOnly(readOnly);
  // ClickFocus leaves the field out of the Tab order, StrongFocus takes both Tab and click. A
  // field with focus=0 is passed over, or this line would undo the NoFocus that make_edit set.
  if (b->takesFocus) value->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  // Without this return a second read-only call would save the transparent brush as the typing
  // ground, and the real one would be lost.
  if (readOnly == b->onReadOnlyGround) return;
  QPalette palette = value->palette();
  if (readOnly) {
    b->typingGround = palette.brush(QPalette::Base);
    palette.setBrush(QPalette::Base, QBrush(Qt::transparent));
  } else {
    palette.setBrush(QPalette::Base, b->typingGround);
  }
  value->setPalette(palette);
  b->onReadOnlyGround = readOnly;
}

}  // namespace

void make_edit(VgmWidget* w, const ResNode& node, QWidget* parent) {
  // The class decides the default: one line for an edit, several for a text area. The constructor
  // reads the bit once to choose the value widget.
  int options = attribute_int(node, "options", w->cls == VgmClass_TextArea ? 0 : 1);
  auto* b = new EditBox(parent, (options & TkitEdit_SingleLine) == 0);
  b->options = options;
  // A text only shown (a message) takes no focus: neither Tab nor a click
  // gives it the keys, which it would keep doing nothing.
  b->takesFocus = attribute_int(node, "focus", 1) != 0;
  if (!b->takesFocus) b->value()->setFocusPolicy(Qt::NoFocus);
  b->labelWidth = attribute_int(node, "labelwidth", 0);
  b->labelHeight = attribute_int(node, "labelheight", 0);
  b->label->setText(qt_text(node.attribute("label")));
  if (b->line) {
    b->line->owner = w;
    b->maxLength = attribute_int(node, "maxlength", 0);
    // The limit stands before the text goes in, so a longer text from the layout is cut to it.
    if (b->maxLength > 0) b->line->setMaxLength(b->maxLength);
    b->line->setText(qt_text(node.attribute("text")));
    if (attribute_int(node, "frame", 1) == 0) b->line->setFrame(false);
  } else {
    b->area->owner = w;
    b->area->setPlainText(qt_text(node.attribute("text")));
    if (attribute_int(node, "frame", 1) == 0) b->area->setFrameShape(QFrame::NoFrame);
    if (attribute_int(node, "scroll", 1) == 0) {
      b->area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      b->area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
  }
  // Needs options and takesFocus, both set above.
  apply_read_only(b);
  // The box is bound as the whole widget and the value as its inner part. align_edit finds the box
  // through w, so it comes after this.
  bind_widget(w, b, b->value());
  // Places the parts without waiting for a first resize event.
  b->layoutParts();
  align_edit(w);
}

void align_edit(VgmWidget* w) {
  EditBox* b = box(w);
  if (!b) return;
  if (b->line) {
    b->line->setAlignment(qt_alignment(w->alignment));
  } else {
    QTextOption option = b->area->document()->defaultTextOption();
    // The document's text option is given the horizontal part alone; a one-line field takes the
    // vertical part as well.
    Qt::Alignment a = qt_alignment(w->alignment) & Qt::AlignHorizontal_Mask;
    option.setAlignment(a);
    b->area->document()->setDefaultTextOption(option);
    // Existing blocks keep the alignment they were made with.
    QString text = b->area->toPlainText();
    // Setting the same text again builds new blocks with the new alignment. The undo history
    // starts anew, so this is more than a change of looks.
    b->area->setPlainText(text);
  }
  b->label->setAlignment(qt_alignment(b->labelAlignment));
}

// A multi-line value needs the direction twice: on the widget and in the text option its document
// lays out paragraphs with.
void Tkit_EditSetDirection(VgmWidget* edit, int leftToRight) {
  EditBox* b = box(edit);
  if (!b) return;
  const Qt::LayoutDirection direction = leftToRight ? Qt::LeftToRight : Qt::RightToLeft;
  b->value()->setLayoutDirection(direction);
  if (b->area) {
    QTextOption option = b->area->document()->defaultTextOption();
    option.setTextDirection(direction);
    b->area->document()->setDefaultTextOption(option);
  }
}

// Answers 1, left to right, also when there is no field.
int Tkit_EditDirection(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b && b->value()->layoutDirection() == Qt::RightToLeft ? 0 : 1;
}

void Tkit_EditSetText(VgmWidget* edit, const char* text) {
  EditBox* b = box(edit);
  if (!b) return;
  if (b->line)
    b->line->setText(qt_text(text));
  else
    b->area->setPlainText(area_text_in(text));
}

std::string Tkit_EditText(const VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b) return std::string();
  return b->line ? ansi_text(b->line->text()) : area_text_out(b->area);
}

// The byte goes through the toolkit's own text conversion, so letters beyond ASCII count as that
// conversion maps them. The size test comes first because at(0) needs a character to be there.
bool Tkit_IsLetter(char c) {
  const QString text = qt_text(std::string(1, c));
  return text.size() == 1 && text.at(0).isLetter();
}

// Counts the text as handed over, so a line break in a multi-line field counts 2, while caret
// positions count it as 1. For "ab" and "cd" on two lines the length is 6 and the last caret
// position 5.
int Tkit_EditTextLength(const VgmWidget* edit) { return static_cast<int>(Tkit_EditText(edit).size()); }

void Tkit_EditSetLabel(VgmWidget* edit, const char* label) {
  if (EditBox* b = box(edit)) b->label->setText(qt_text(label));
}

std::string Tkit_EditLabel(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? ansi_text(b->label->text()) : std::string();
}

// Only the lowest bit is kept from the old options: a one-line field with options 1 that is given
// 2 ends with 3, one line and read-only.
void Tkit_EditSetOptions(VgmWidget* edit, int options) {
  EditBox* b = box(edit);
  if (!b) return;
  // Single or multiple lines are fixed by the layout.
  b->options = (options & ~1) | (b->options & 1);
  apply_read_only(b);
}

int Tkit_EditOptions(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->options : 0;
}

void Tkit_EditSetMaxLength(VgmWidget* edit, int length) {
  EditBox* b = box(edit);
  if (!b) return;
  b->maxLength = std::max(0, length);
  // 32767 is QLineEdit's own default limit, put back when the length is 0 or negative. A limit
  // shorter than the present text cuts that text.
  if (b->line) b->line->setMaxLength(b->maxLength > 0 ? b->maxLength : 32767);
}

int Tkit_EditMaxLength(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->maxLength : 0;
}

void Tkit_EditSetLabelAlign(VgmWidget* edit, int alignment) {
  EditBox* b = box(edit);
  if (!b) return;
  b->labelAlignment = alignment;
  b->label->setAlignment(qt_alignment(alignment));
}

int Tkit_EditLabelAlign(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->labelAlignment : VgmAlign_Left;
}

// The alignment is stored first because align_edit reads it from the widget; in a multi-line field
// this sets the text anew.
void Tkit_EditSetTextAlign(VgmWidget* edit, int alignment) {
  if (!box(edit)) return;
  edit->alignment = alignment;
  align_edit(edit);
}

int Tkit_EditTextAlign(const VgmWidget* edit) { return box(edit) ? edit->alignment : VgmAlign_Left; }

void Tkit_EditSetLabelFont(VgmWidget* edit, const char* fontName) {
  EditBox* b = box(edit);
  if (!b || !fontName) return;
  b->labelFont = fontName;
  b->label->setFont(font_for(fontName));
}

std::string Tkit_EditLabelFont(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->labelFont : std::string();
}

// Gives a font to the characters from `from` up to but not including `to`. A one-line field has
// one font for its whole value, so there the range only has to be non-empty. The name kept is the
// last one given, even if it covered just a part.
void Tkit_EditPartSizes(VgmWidget* edit, int from, int to, const char* fontName) {
  EditBox* b = box(edit);
  if (!b || !fontName || !*fontName || to <= from) return;
  b->valueFont = fontName;
  const QFont font = font_for(fontName);
  if (b->line) {
    b->line->setFont(font);
    return;
  }
  QTextCursor cursor(b->area->document());
  cursor.setPosition(std::max(0, from));
  // characterCount includes the closing paragraph mark, so the last valid position is one less:
  // "abcde" counts 6, and a `to` of 100 becomes 5.
  cursor.setPosition(std::min(to, b->area->document()->characterCount() - 1), QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setFont(font);
  // Merging changes the font and leaves other properties, such as colours, as they are.
  cursor.mergeCharFormat(format);
}

std::string Tkit_EditValueFont(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->valueFont : std::string();
}

void Tkit_EditSetLabelWidth(VgmWidget* edit, int width) {
  EditBox* b = box(edit);
  if (!b) return;
  b->labelWidth = std::max(0, width);
  b->layoutParts();
}

int Tkit_EditLabelWidth(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? b->labelWidth : 0;
}

// The size is a height when above is 1 and a width when it is 0. Either pointer may be null.
void Tkit_EditLabelPlacement(const VgmWidget* edit, int* size, int* above) {
  EditBox* b = box(edit);
  const bool top = b && b->labelHeight > 0;
  if (size) *size = b ? (top ? b->labelHeight : (b->labelWidth > 0 ? b->labelWidth : 0)) : 0;
  if (above) *above = top ? 1 : 0;
}

// The rectangle is relative to the field's own corner, label included. Without a field, rect is
// left as it was.
void Tkit_EditValueRect(const VgmWidget* edit, VgmRect* rect) {
  EditBox* b = box(edit);
  if (!b || !rect) return;
  QRect g = b->value()->geometry();
  *rect = {g.x(), g.y(), g.width(), g.height()};
}

// Adds what surrounds the text. A multi-line field with a label 16 high above it, a text of 40, a
// document margin of 4 and content margins of 1 needs 16 + 40 + 8 + 2 = 66. A one-line field does
// not go below Qt's size hint, and a label at the side adds nothing.
int Tkit_EditHeightForText(const VgmWidget* edit, int textHeight) {
  EditBox* b = box(edit);
  if (!b) return textHeight;
  const int label = b->labelHeight > 0 ? b->labelHeight : 0;
  if (b->line) return label + std::max(textHeight, b->line->sizeHint().height());
  const QMargins frame = b->area->contentsMargins();
  const int margin = static_cast<int>(std::ceil(b->area->document()->documentMargin()));
  return label + textHeight + 2 * margin + frame.top() + frame.bottom();
}

void Tkit_EditSelectAll(VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b) return;
  if (b->line)
    b->line->selectAll();
  else
    b->area->selectAll();
}

int Tkit_EditHasSelection(const VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b) return 0;
  return (b->line ? b->line->hasSelectedText() : b->area->textCursor().hasSelection()) ? 1 : 0;
}

void Tkit_EditSetCaret(VgmWidget* edit, int position) {
  EditBox* b = box(edit);
  if (!b) return;
  if (b->line) {
    b->line->setCursorPosition(position);
  } else {
    // textCursor returns a copy, so the moved cursor must be set back. The clamp is needed because
    // QTextCursor refuses a position outside the document and would stay where it was.
    QTextCursor c = b->area->textCursor();
    c.setPosition(std::clamp(position, 0, static_cast<int>(b->area->toPlainText().size())));
    b->area->setTextCursor(c);
  }
}

int Tkit_EditCaret(const VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b) return 0;
  return b->line ? b->line->cursorPosition() : b->area->textCursor().position();
}

void Tkit_EditCut(VgmWidget* edit) {
  EditBox* b = box(edit);
  // A read-only field keeps its text; Tkit_EditCopy has no such test, so its value can still be
  // copied.
  if (!b || (b->options & 2)) return;
  if (b->line)
    b->line->cut();
  else
    b->area->cut();
}

void Tkit_EditCopy(VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b) return;
  if (b->line)
    b->line->copy();
  else
    b->area->copy();
}

void Tkit_EditPaste(VgmWidget* edit) {
  EditBox* b = box(edit);
  if (!b || (b->options & 2)) return;
  if (b->line)
    b->line->paste();
  else
    b->area->paste();
}

// 1 for one line, 2 for several, 0 for no edit field.
int Tkit_EditType(const VgmWidget* edit) {
  EditBox* b = box(edit);
  return b ? (b->line ? 1 : 2) : 0;
}
