#pragma once

#include "support/WeighingFixture.h"
#include "ui/TNBearbeitenForm.h"

#include <memory>

class TTNBearbeitenForm;

// The weighing tournament made ready for entering participants: the tournament's association 1
// "Deutschland" (level 2) above the clubs 1, 2 and 4; club 3 "JC Rhein" lies outside it and club 4
// "SV Ohneverband" has no association at the draw level 6. Clubs sort by their names.
//
// Age group 1 gets the classes 4 "-73" and 5 "-81"; age group 4 "U18 m B" (2000 to 2003, neither
// Allkategorie nor Kata) has the classes 1 "-66" and 2 "-100". Grades 1 "8. Kyu", 2 "7. Kyu".
// Anna Berg (club 1, age group 1, "-60", key 30) is entered once. Each workstation has its tournament
// module and the memory of the last age group and club.
class EditorFixture : public WeighingFixture {
public:
    EditorFixture();
    ~EditorFixture();

    static constexpr int kAnnaBerg = 30;

    std::unique_ptr<TdmTurnier> turnierB;
    TNBearbeitenZuletzt zuletztA;
    TNBearbeitenZuletzt zuletztB;

    TNBearbeitenUmgebung umgebungA();
    TNBearbeitenUmgebung umgebungB();
    // The editor on workstation A for a new participant (-1) or an existing entry.
    std::unique_ptr<TTNBearbeitenForm> editor(int teilnehmerPK, VereinEditor vereinEditor = {});
    // "TeilnehmerPK|AltersgruppePK|GewichtsklassePK|VereinPK|Nachname|Vorname|gewogen|PlatzPK|GKTNPK|
    // AllkategorieTNPK|KataTNPK" of every entry, NULL as <NULL>.
    QStringList teilnehmerZeilen() const;
    int aktTNPK() const;

private:
    std::unique_ptr<TNBearbeitenUmgebung> m_umgebung; // outlives the editor it was made for
};

// Controls of the editor.
namespace Editor {
void text(QWidget* form, const QString& feld, const QString& text);
void waehle(QWidget* form, const QString& liste, const QString& eintrag);
void haken(QWidget* form, const QString& box, bool an);
void ok(QWidget* form);
QString fokus(QWidget* form);
} // namespace Editor
