#pragma once

#include "data/ResultSet.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class Tdm1;

// The tournament data module: the one Turnier row and the tournament's reference data, opened once at
// start-up. Its values are those of the moment it was opened; Refresh() reads them again.
class TdmTurnier : public QObject {
    Q_OBJECT
public:
    // Opens the data sets; throws DbError when a table is missing.
    explicit TdmTurnier(Tdm1& dm, QObject* parent = nullptr);
    ~TdmTurnier() override;

    static TdmTurnier* instance();

    void Refresh();
    Tdm1& dm() const { return m_dm; }

    QString Bezeichnung() const;
    QString Ort() const;
    QDateTime DatumVon() const;
    QDateTime DatumBis() const;
    int TurnierVerbandEbene() const;
    int TurnierKuerzelEbene() const;
    int TurnierLosEbene() const;
    int TurnierVerbandPK() const;
    QString TurnierVerbandEbeneName() const;
    QString TurnierKuerzelEbeneName() const;
    QString TurnierSprachcode() const;

    void VereinPKZaehlerErhoehen();
    // "<title> <Kopfzeile pattern>" filled with name, place and dates, in the tournament's language.
    QString ReportKopfzeile(const QString& title) const;

    const ResultSet& tblTurnier() const { return m_turnier; }
    const ResultSet& queAltersgruppe() const { return m_altersgruppen; }
    const ResultSet& tblDefGrad() const { return m_grade; }
    const ResultSet& queEbenen() const { return m_ebenen; }
    const ResultSet& queWettkampfsystemTyp() const { return m_systemTypen; }

private:
    QVariant turnierValue(const QString& column) const;

    Tdm1& m_dm;
    ResultSet m_turnier;
    ResultSet m_altersgruppen;
    ResultSet m_grade;
    ResultSet m_klassen;
    ResultSet m_ebenen;
    ResultSet m_systemTypen;
};
