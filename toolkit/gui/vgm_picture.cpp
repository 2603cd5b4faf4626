/*
 * Holds pixels behind two plain handles, images and pictures, and moves them between files, icons,
 * buttons and the current drawing painter. Handing pixels from one handle to another copies a
 * QImage, whose data Qt shares until one side changes, so each handle is freed on its own.
 * Functions that return a handle give the caller a new object to free with the matching call.
 */
#include "toolkit/gui/vgm_picture.h"

#include "toolkit/core/core.h"
#include "toolkit/gui/widget_impl.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <string>

struct VgmImage {
  QImage image;
  // Used when the image is written; an image read from a file starts with PNG too, whatever the
  // file held.
  std::string format = "PNG";
};

struct VgmPicture {
  QImage image;
  int mode = 0;
};

namespace {
// 32 shifted by 20 bits is 33,554,432 bytes, the limit given to read_whole_file.
constexpr std::size_t imageFileLimit = 32u << 20;
}

VgmPicture* Vgm_NewPicture() { return new VgmPicture; }

void Vgm_FreePicture(VgmPicture* picture) { delete picture; }

void Vgm_PictureSetImage(VgmPicture* picture, const VgmImage* image) {
  if (picture) picture->image = image ? image->image : QImage();
}

VgmImage* Vgm_PictureImage(const VgmPicture* picture) {
  if (!picture || picture->image.isNull()) return nullptr;
  auto* image = new VgmImage;
  image->image = picture->image;
  return image;
}

void Vgm_PictureSetMode(VgmPicture* picture, int mode) {
  if (picture) picture->mode = mode;
}

int Vgm_PictureHasImage(const VgmPicture* picture) { return picture && !picture->image.isNull() ? 1 : 0; }

VgmPicture* Vgm_IconPicture(const VgmIcon* icon, int size) {
  auto* picture = new VgmPicture;
  // A missing icon or a size of zero or less still gives a picture, but an empty one.
  if (!icon || size <= 0) return picture;
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is cleared before the icon is painted over it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint_icon(painter, QRect(0, 0, size, size), icon);
  // Painting must end before the image is copied into the picture.
  painter.end();
  picture->image = image;
  return picture;
}

VgmImage* Vgm_ReadImageFile(const char* path) {
  if (!path || !*path) return nullptr;
  std::string bytes;
  if (!read_whole_file(path, &bytes, imageFileLimit)) return nullptr;
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  // No format is named, so the reader detects it from the data. The buffer refers to the byte
  // array, which must outlive the reading.
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  auto* result = new VgmImage;
  result->image = image;
  return result;
}

int Vgm_WriteImageFile(const char* path, const VgmImage* image) {
  if (!path || !*path || !image || image->image.isNull()) return 0;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // Encoding goes to memory first, so a format Qt cannot write returns 0 before the file is
  // touched.
  if (!image->image.save(&buffer, image->format.c_str())) return 0;
  return write_file_atomically(path, data.constData(), static_cast<std::size_t>(data.size()));
}

void Vgm_FreeImage(VgmImage* image) { delete image; }

void Vgm_ImageSize(const VgmImage* image, int* width, int* height) {
  if (width) *width = image ? image->image.width() : 0;
  if (height) *height = image ? image->image.height() : 0;
}

const char* Vgm_DefaultImageFormat(const VgmImage*) { return "PNG"; }

void Vgm_ImageSetFormat(VgmImage* image, const char* format) {
  if (image && format && *format) image->format = format;
}

VgmImage* Vgm_NewImage(int width, int height, VgmColor color) {
  auto* image = new VgmImage;
  // Other sizes leave a null image, which measures 0 by 0 and is refused by Vgm_WriteImageFile.
  if (width > 0 && height > 0) {
    image->image = QImage(width, height, QImage::Format_RGB32);
    image->image.fill(QColor::fromRgb(color));
  }
  return image;
}

void Vgm_DrawPicture(const VgmRect* rect, const VgmPicture* picture) {
  QPainter* painter = current_draw_painter();
  if (!painter || !rect || !picture || picture->image.isNull()) return;
  // Stretches the image to the whole rectangle, without keeping its proportions.
  painter->drawImage(QRect(rect->x, rect->y, rect->width, rect->height), picture->image);
}

void Tkit_IconButtonSetPicture(VgmWidget* button, const VgmPicture* picture) {
  if (!button || !button->qt) return;
  auto* b = qobject_cast<QAbstractButton*>(button->qt.data());
  if (!b) return;
  if (!picture || picture->image.isNull()) {
    b->setIcon(QIcon());
    return;
  }
  // An icon is drawn at most at its own size: a picture smaller than the
  // button is scaled to it first, so that it fills the place it was given.
  const QImage fitted = picture->image.scaled(b->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A 40 by 20 picture on a 32 by 32 button becomes 32 by 16. The button's size at the time of the
  // call counts, so it should be laid out first.
  b->setIcon(QIcon(QPixmap::fromImage(fitted)));
  b->setIconSize(b->size());
}
