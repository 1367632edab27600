/*
 * Draws one of the editor's SVG resources, stretched to fill a new image of the requested size
 * over a filled background colour.
 */
#include "svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>

QImage SvgPicture(const QString &name, const QSize &size, const QColor &background)
{
    QImage picture(size, background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    QSvgRenderer svg(QStringLiteral(":/editor/pictures/%1.svg").arg(name));
    QPainter painter(&picture);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting ends here, before the image is returned while the painter still holds it.
    painter.end();
    return picture;
}
