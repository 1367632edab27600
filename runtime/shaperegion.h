// The window region of a menu with a transparent colour, made from the shape string stored in
// the menu file: the rectangle of the background picture less every run of transparent pixels.
#pragma once

#include <QByteArray>
#include <QRegion>

// Builds the region in one pass over the runs: the opaque spans of each row are collected,
// equal neighbouring rows are merged into one band, and the region is made from those
// rectangles at once. Runs may come in any order and may overlap; parts outside the
// rectangle are ignored.
// Returns false, with region empty, when the text is not a shape string: shorter than its two
// sizes, a field that is not four digits, or a field cut off at the end.
bool ShapeStringToRegion(const QByteArray &shape, QRegion &region);
