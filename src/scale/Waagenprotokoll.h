#pragma once

#include "scale/TSerial.h"

#include <QString>
#include <optional>

// The five scale types the station knows and their wire protocol: line settings and framing per type, the
// request, which part of a message is the body, the check that recognises a type, and the weight reading.
struct WaagenTyp {
    int Baudrate;
    eDataBits DataBits;
    eStopBits StopBits;
    eParity Parity;
    eOpModes RxEventMode;
    int Intervall; // probe window in milliseconds
    char MessageStartChar;
    char MessageEndChar;
    bool mitAnfrage; // answers only when asked with "<F>"
};

namespace Waagenprotokoll {

// The request of types 1 and 3: three characters, no line end.
inline const QByteArray kAnfrage = QByteArrayLiteral("<F>");

// Record 1..5 of WaagenTypTabelle.
const WaagenTyp& WaagenTypTabelle(int typ);
bool gueltigerTyp(int typ);
bool mitAnfrage(int typ);
// Sets the record's line settings through the setters (an open port re-opens when one changes), then the
// framing characters and the receive mode.
void anwenden(TSerial& port, int typ);

// Which cut of the message a consumer takes: the start and end character removed, or the start
// character and the last three characters.
enum class Schnitt { OhneRahmen, OhneRahmenUndZwei };
QString Koerper(const QString& message, Schnitt schnitt);
// The cuts of the registration check and of the readings.
QString KoerperFuerPruefung(const QString& message, int typ);
QString KoerperFuerGewicht(const QString& message, int typ);

// The registration check of a type on a body; an empty body is valid for no type.
bool ReplyfromelWaageisValid(const QString& body, int typ);

struct Messwert {
    int Gewicht = 0; // tenths of a kilogram
    QString Anzeige; // as the scale's display shows it
};
// The weight of a body by the type's message format; none when the body does not carry one (wrong
// positions, characters that are no digits).
std::optional<Messwert> ScaleReading(const QString& body, int typ);

} // namespace Waagenprotokoll
