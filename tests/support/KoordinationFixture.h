#pragma once

#include "data/Koordination.h"
#include "data/Tdm1.h"
#include "support/TestInstallation.h"

#include <QStringList>
#include <memory>

// One workstation on the shared test database: its own connection and its own coordination.
struct KoordinationArbeitsplatz {
    KoordinationArbeitsplatz(const TestInstallation& installation, const WorkstationIdentity& identity);
    std::unique_ptr<Tdm1> dm;
    std::unique_ptr<Koordination> k;
};

// Two workstations A and B on one database file, with helpers to write rows as other modules would and
// to read the coordination tables back as sorted texts ("NULL" for NULL, fields joined by '|').
class KoordinationFixture {
public:
    static WorkstationIdentity identitaetA() {
        return {QStringLiteral("RLW6-A-0001"), QStringLiteral("PC-A")};
    }
    static WorkstationIdentity identitaetB() {
        return {QStringLiteral("RLW6-B-0002"), QStringLiteral("PC-B")};
    }

    explicit KoordinationFixture(const WorkstationIdentity& a = identitaetA(),
                                 const WorkstationIdentity& b = identitaetB());

    TestInstallation installation;
    KoordinationArbeitsplatz a;
    KoordinationArbeitsplatz b;

    // Rows as other modules or the data would have them.
    void turnier() const;
    void teilnehmer(int pk, int allkategorieTNPK, int gkTNPK, int kataTNPK) const;
    void verein(int pk, const QString& name) const;
    // A lock row of any workstation (or marker row of another module) as its insert would write it.
    void teilnehmerSperrzeile(const WorkstationIdentity& who, int allkategorieTNPK, int gkTNPK,
                              int kataTNPK) const;
    void vereinSperrzeile(const WorkstationIdentity& who, int vereinPK) const;
    // A lock row given as alleSperrzeilen() shows it.
    void sperrzeile(const QString& zeile) const;
    void fortfuehrung(const QString& code, int status) const;

    // "Computername|AllkategorieTNPK|GKTNPK|KataTNPK|VereinPK" of one workstation's lock rows.
    QStringList sperrzeilen(const QString& code) const;
    // The whole table, "Produktcode|Computername|AllkategorieTNPK|GKTNPK|KataTNPK|VereinPK".
    QStringList alleSperrzeilen() const;
    // "Computername|Produktcode|Zeit".
    QStringList clients() const;
    // "Produktcode|Status".
    QStringList fortfuehrungen() const;

    // Any query, each row as its values joined by '|', sorted.
    QStringList zeilen(const QString& sql) const;
    static QString sql(const QString& text) { return Tdm1::Quoted(text); }
};
