// The pictures of a help file, read before Qt gets them (the bound and
// why: help_file_check.h).
#pragma once

#include <QByteArray>
#include <QImage>

// Whether the file reads as a picture, in any format Qt reads.
bool help_image_file(const QByteArray& file);
// The picture, when no side of it passes the bound; a null image for a
// file that is no picture or one too large.
QImage help_image(const QByteArray& file);
