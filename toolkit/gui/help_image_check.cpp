// A picture's size is read from its header before any of it is unpacked,
// so that a picture that says it is larger than the bound is never
// unpacked, and the picture handed to Qt is the one read here, at the
// size checked.
#include "toolkit/gui/help_image_check.h"

#include <QBuffer>
#include <QImageReader>

#include "toolkit/gui/help_file_check.h"

namespace {

bool within_bound(const QSize& size) {
  return size.isValid() && size.width() <= mostHelpImageSide && size.height() <= mostHelpImageSide;
}

}  // namespace

bool help_image_file(const QByteArray& file) {
  QBuffer buffer;
  buffer.setData(file);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).canRead();
}

QImage help_image(const QByteArray& file) {
  QBuffer buffer;
  buffer.setData(file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead() || !within_bound(reader.size())) return {};
  QImage image = reader.read();
  return within_bound(image.size()) ? image : QImage();
}
