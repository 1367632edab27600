// The settings file's name and the conversions of its lines.
#pragma once

#include "MenuType.h"

#include <QByteArray>
#include <QString>

// Full path of the settings file: the user's configuration folder, "Autorun Vireldo", and the
// program file's name with the extension "ini".
QString EditorSettingsFile();
// A decimal number line; false (value unchanged) when the line is not one.
bool ParseSettingsNumber(const QByteArray &line, int &value);
// A true/false line: "-1", "0", any other number (non-zero is true), "True", "False".
bool ParseSettingsFlag(const QByteArray &line, bool &value);
// Custom colour k (0..6) of a first run: greys from white to black.
TColor DefaultCustomColour(int k);
