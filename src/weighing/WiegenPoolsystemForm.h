#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the exact-weight dialog shows of the entry.
struct ExaktesGewichtAnzeige {
    QString name; // "Vorname Nachname"
    QString verein;
    QString verband;
    QString altersgruppe;
    int gewichtGramm = -1; // a weight recorded before, -1 for none
};

// Asks for the exact weight of an entry of a pool-system age group ("Wiegen (Exaktes Gewicht)"). The
// weight is typed in kilograms with one decimal, or, with a registered scale, taken from the scale's last
// reading. The dialog reads and writes nothing: the weigh flow loads the entry and stores the weight.
class TWiegenPoolsystemForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1390;
    static constexpr int kHilfeKontextWaage = 1400;

    explicit TWiegenPoolsystemForm(QWidget* parent = nullptr);
    ~TWiegenPoolsystemForm() override;

    // Fills the fields; the weight field starts with the weight recorded before (0 for none).
    void Anzeigen(const ExaktesGewichtAnzeige& anzeige);
    // Switches to the scale: the reading display replaces the input field and "&Reset" is shown.
    void WaageVorbereiten();
    // A reading of the scale in tenths of a kilogram with its display text (the scale link parses the
    // frames and calls this).
    void WaagenGewicht(int zehntelKg, const QString& anzeige);
    // The weight to store is above 0; warning 10071 otherwise.
    bool GewichtGueltig();
    // The weight in grams to store after modal result 1: the scale's reading or the typed weight.
    int Gewicht() const;
    void BtnOkClick();

    int iGewicht = 0; // last scale reading in grams
    int hilfeKontext() const { return m_hilfeKontext; }

signals:
    // "&Reset": the scale link re-opens the scale's port.
    void WaageZuruecksetzen();

private:
    void erzeugeBedienelemente();
    int getippteGramm() const;

    bool m_mitWaage = false;
    int m_hilfeKontext = kHilfeKontext;

    QLineEdit* edtName = nullptr;
    QLineEdit* edtVerein = nullptr;
    QLineEdit* edtVerband = nullptr;
    QLineEdit* edtAltersgruppe = nullptr;
    QDoubleSpinBox* jvspeGewicht = nullptr;
    QLabel* pnlGewicht = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

// Opens the dialog for the entry shown and returns the weight in grams that OK confirmed, none when it was
// cancelled. A port of 0 or more means that the registered scale delivers the weight, -1 that it is typed.
std::optional<int> WiegenPoolsystemAusfuehren(const ExaktesGewichtAnzeige& anzeige, int port,
                                              QWidget* parent = nullptr);
