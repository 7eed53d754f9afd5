#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdmtn;
class tGewichtsklasse;

// The manual weighing dialog ("Teilnehmer wiegen"): shows the person of the participant list's current
// row, offers the classes the entry may go into and the qualification places, checks the choice and hands
// class and place back. It writes nothing itself.
class TWiegenForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHilfeKontext = 1020;
    // Modal result of "Abbruch" and Escape.
    static constexpr int kAbbruch = 3;

    explicit TWiegenForm(Tdmtn& tn, QWidget* parent = nullptr);
    ~TWiegenForm() override;

    // Prepares the dialog for the list's current row. forReference chooses the real classes of the age
    // group (true) or its pseudo-classes Allkategorie and Kata (false).
    void InitControls(bool forReference);

    // Results after modal result 1: the chosen class and qualification place.
    int resiGewichtPK = -1;
    int resiPlatzPK = -1;

    void FuelleGewichtsklassen(int gewichtsklassePK);
    void FuelleQualifikationen(int platzPK);
    // The checks of OK, in their order; false (message shown, focus on the field) at the first failure.
    bool PruefeEingaben();
    void btnOKClick();

    // A database error raised while the dialog was open; the caller rethrows it after exec().
    std::exception_ptr fehler() const { return m_fehler; }

protected:
    void reject() override;

private:
    void erzeugeBedienelemente();
    void setzeEbenenBeschriftungen();
    tGewichtsklasse* gewaehlteKlasse() const;
    int gewaehltePlatzPK() const;

    Tdmtn& m_tn;
    bool m_forReference = true;
    int m_altersgruppePK = 0;
    std::vector<std::unique_ptr<tGewichtsklasse>> m_klassen; // one per item of cbbGewicht
    std::exception_ptr m_fehler;

    // What the checks need of the current row.
    QString m_name;
    int m_teilnehmerPK = 0;
    int m_vereinPK = 0;

    QLabel* lblName = nullptr;
    QLineEdit* dbeName = nullptr;
    QLabel* lblVErein = nullptr;
    QLineEdit* dbeVerein = nullptr;
    QLabel* lblVerband = nullptr;
    QLineEdit* dbeVerband = nullptr;
    QLabel* lblAltergruppe = nullptr;
    QLineEdit* dbeAltersgruppe = nullptr;
    QLabel* lblGewicht = nullptr;
    QComboBox* cbbGewicht = nullptr;
    QLabel* lblQualifikation = nullptr;
    QComboBox* cbbQualifikation = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbruch = nullptr;
};
