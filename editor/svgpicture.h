// The editor's own pictures, drawn from their SVG resources (":/editor/pictures/<name>.svg").
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The picture `name` drawn to fill `size` over `background`: 32-bit RGB when the background is
// opaque, premultiplied ARGB (transparent where the drawing leaves it) otherwise.
QImage SvgPicture(const QString &name, const QSize &size, const QColor &background = Qt::transparent);
