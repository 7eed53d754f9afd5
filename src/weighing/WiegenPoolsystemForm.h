#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdm1;
class tAltersgruppe;
class tTeilnehmer;

// Records the exact weight of an entry of a pool-system age group ("Wiegen (Exaktes Gewicht)") and marks
// it weighed; the entry keeps its (pool) class. The weight is typed in kilograms with one decimal, or,
// with a registered scale, taken from the scale's last reading.
class TWiegenPoolsystemForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1390;
    static constexpr int kHilfeKontextWaage = 1400;

    explicit TWiegenPoolsystemForm(Tdm1& dm, QWidget* parent = nullptr);
    ~TWiegenPoolsystemForm() override;

    // Loads the entry and fills the fields; false (after warning 10003 or 10070) when it cannot be weighed.
    bool LadeTeilnehmer(int teilnehmerPK);
    // Switches to the scale: the reading display replaces the input field and "&Reset" is shown.
    void WaageVorbereiten();
    // A reading of the scale in tenths of a kilogram with its display text (the scale link parses the
    // frames and calls this).
    void WaagenGewicht(int zehntelKg, const QString& anzeige);
    // The weight to store is above 0; warning 10071 otherwise.
    bool GewichtGueltig();
    // Marks the entry weighed with the weight and updates its row (the class stays).
    void GewichtSpeichern();
    void BtnOkClick();

    int iGewicht = 0; // last scale reading in grams
    int hilfeKontext() const { return m_hilfeKontext; }
    std::exception_ptr fehler() const { return m_fehler; }

signals:
    // "&Reset": the scale link re-opens the scale's port.
    void WaageZuruecksetzen();

private:
    void erzeugeBedienelemente();
    int getippteGramm() const;

    Tdm1& m_dm;
    std::unique_ptr<tTeilnehmer> Teilnehmer;
    std::unique_ptr<tAltersgruppe> Altersgruppe;
    bool m_mitWaage = false;
    int m_hilfeKontext = kHilfeKontext;
    std::exception_ptr m_fehler;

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

// Opens the dialog for the entry and returns true when a weight was stored. A port of 0 or more means that
// the registered scale delivers the weight, -1 that it is typed. A database error reaches the caller after
// the dialog has closed.
bool WiegenPoolsystemAusfuehren(Tdm1& dm, int teilnehmerPK, int port, QWidget* parent = nullptr);
