#pragma once

#include <QColor>
#include <QIcon>

// Small pictures drawn by the program: the language flags and colour swatches of the settings dialog.
QIcon FlaggeDeutsch();
QIcon FlaggeEnglisch();
// A swatch of one colour, or split diagonally into two.
QIcon Farbfeld(const QColor& farbe, const QColor& zweiteFarbe = QColor());
