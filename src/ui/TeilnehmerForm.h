#pragma once

#include "model/Tdmtn.h"
#include "ui/TeilnehmerSortierung.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class RibbonBar;
class RibbonBefehl;
class TdmTurnier;
class TeilnehmerListeModel;
class tSettings;

// The station's main window: the participant list with search and sorting, the ribbon, the buttons
// under the list and its context menu. Every command of the station starts here. Commands whose
// windows belong to other layers (participant editor and commands, weigh flow, weigh lists, scale
// registration, online update) run through the handlers set below; without a handler they do nothing.
class TTeilnehmerFormZETHRAWERKRLW6 : public QMainWindow, public TeilnehmerListeAnsicht {
    Q_OBJECT
public:
    // On the process's participant and tournament data modules (the participant module is created
    // when there is none yet).
    explicit TTeilnehmerFormZETHRAWERKRLW6(QWidget* parent = nullptr);
    TTeilnehmerFormZETHRAWERKRLW6(Tdmtn& tdmtn, TdmTurnier& turnier, QWidget* parent = nullptr);
    ~TTeilnehmerFormZETHRAWERKRLW6() override;

    static constexpr int kHilfeKontext = 2000;

    // The list -----------------------------------------------------------------------------------------
    void AktualisiereTabellenEintraege(int piTeilnehmerPK) override;
    void AktualisiereBedienelemente(bool hatEintraege) override;
    bool TeilnehmerGeloeschtPruefen(int teilnehmerPK) override;
    void SuchfeldLeeren() override;
    void AktualisiereAnsicht();
    void AktualisiereSuchenLabel();
    bool ListeHatEintraege() const;
    bool AktuellerTeilnehmerGewogen() const;
    QString SpaltenTitel(const QString& feld) const;

    // The ribbon ---------------------------------------------------------------------------------------
    void BefehlErzeugt(RibbonBefehl* befehl);
    void SetzeRibbonTexte();
    void SetzeBefehlText(RibbonBefehl* befehl, const QString& name, const QString& caption,
                         const QString& keyTip);
    void SetzeBefehlAktiv(RibbonBefehl* befehl);

    // Commands -----------------------------------------------------------------------------------------
    void NeuerTeilnehmer();
    void BearbeiteTeilnehmer();
    void LoescheTeilnehmer();
    void DruckeListe(bool zeigeAlle, int altersgruppePK, int gewichtsklassePK);
    // The two scale commands follow the registration: "Waage anmelden" while no scale is registered
    // (also after a failed try), "Waage abmelden" while one is. The scale feature calls it after each
    // of its commands.
    void WaagenBefehleAktualisieren();

    // Handlers of other layers -------------------------------------------------------------------------
    // The weigh/undo flow on the current row.
    void setWiegenHandler(std::function<void()> handler) { m_wiegen = std::move(handler); }
    void setNeuerTeilnehmerHandler(std::function<void()> handler) { m_neu = std::move(handler); }
    void setBearbeiteTeilnehmerHandler(std::function<void()> handler) { m_bearbeiten = std::move(handler); }
    void setLoescheTeilnehmerHandler(std::function<void()> handler) { m_loeschen = std::move(handler); }
    // The age-group selection (help context in; confirmed, output 0 = one age group / 1 = all, the key).
    using AltersgruppenAuswahl = std::function<bool(int hilfeKontext, int& ausgabe, int& altersgruppePK)>;
    // The weigh-list report with its parameters.
    using WiegelisteDrucken = std::function<void(int minAG, int maxAG, int minGK, int maxGK, bool zeigeAlle)>;
    void setListenHandler(AltersgruppenAuswahl auswahl, WiegelisteDrucken drucken);
    // The online update; true when the program is to end.
    void setOnlineUpdateHandler(std::function<bool()> handler) { m_onlineUpdate = std::move(handler); }
    // The process-wide settings, replaced after the settings dialog.
    void setProzessEinstellungen(tSettings* settings) { m_prozessEinstellungen = settings; }

    // Parts, for the weigh flow and tests -------------------------------------------------------------------
    Tdmtn& tdmtn() const { return m_tdmtn; }
    const TeilnehmerSortierung& sortierung() const { return m_sortierung; }
    RibbonBar* ribbon() const { return m_ribbon; }
    RibbonBefehl* befehl(int id) const;
    QTableView* grid() const { return DBGTeilnehmer; }
    TeilnehmerListeModel* listeModel() const { return m_model; }
    QLineEdit* suchfeld() const { return ediSuchen; }
    // The button that Enter presses now (btnWiegen or btnAktualisieren).
    QPushButton* standardKnopf() const { return m_standardKnopf; }

    // Event handlers ---------------------------------------------------------------------------------------
    void DBGTeilnehmerTitleBtnClick(int spalte);
    void DBGTeilnehmerDblClick();
    void ediSuchenChange();
    void ediSuchenEnter();
    void btnAnsichtClick();
    void actAboutExecute();
    void actAktualisierenExecute();
    void actExitExecute();
    void actHelpExecute();
    void actOnlineUpdateExecute();
    void actProgrammExecute();
    void actTeilnehmerNeuExecute();
    void actTeilnehmerBearbeitenExecute();
    void actTeilnehmerLoeschenExecute();
    void actUebersichtNichtgewogeneTeilnehmerExecute();
    void actWiegelisteExecute();
    void actWiegenExecute();
    void actWiegenzuruecknehmenExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    QWidget* baueListe();
    QWidget* baueKnopfleiste();
    void baueAktionen();
    void baueKontextmenue();
    QAction* aktion(const char* name, void (TTeilnehmerFormZETHRAWERKRLW6::*handler)());
    // Runs a handler of a user's action; a database fault is shown, never carried into the event loop.
    void sicher(const std::function<void()>& handler);
    void FormCreate();
    void FormShow();
    void zeigeAktuelleZeile();
    void zeileGewaehlt(int zeile);
    void setzeStandardKnopf(QPushButton* knopf);
    void formSpeicherLesen();
    void formSpeicherSchreiben() const;

    std::unique_ptr<Tdmtn> m_eigenesTdmtn;
    Tdmtn& m_tdmtn;
    TdmTurnier& m_turnier;
    TeilnehmerSortierung m_sortierung;
    TeilnehmerListeModel* m_model = nullptr;
    bool m_gezeigt = false;
    bool m_laedt = false;

    RibbonBar* m_ribbon = nullptr;
    QTableView* DBGTeilnehmer = nullptr;
    QLabel* lblsuchen = nullptr;
    QLineEdit* ediSuchen = nullptr;
    QPushButton* btnAnsicht = nullptr;
    QPushButton* btnAktualisieren = nullptr;
    QPushButton* btnWiegen = nullptr;
    QPushButton* btnNeu = nullptr;
    QPushButton* btnBearbeiten = nullptr;
    QPushButton* btnloeschen = nullptr;
    QPushButton* m_standardKnopf = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuBearbeiten = nullptr;
    QAction* mnuloeschen = nullptr;
    QAction* mnuWiegen = nullptr;
    QAction* mnuWiegenzuruecknehmen = nullptr;

    QAction* actAbout = nullptr;
    QAction* actExit = nullptr;
    QAction* actWiegeliste = nullptr;
    QAction* actWaageanmelden = nullptr;
    QAction* actWaageabmelden = nullptr;
    QAction* actWiegen = nullptr;
    QAction* actWiegenzuruecknehmen = nullptr;
    QAction* actUebersichtNichtgewogeneTeilnehmer = nullptr;
    QAction* actOnlineUpdate = nullptr;
    QAction* actHelp = nullptr;
    QAction* actTeilnehmerNeu = nullptr;
    QAction* actTeilnehmerBearbeiten = nullptr;
    QAction* actTeilnehmerLoeschen = nullptr;
    QAction* actAktualisieren = nullptr;
    QAction* actProgramm = nullptr;

    // Ribbon command references, empty until the ribbon created the command.
    QPointer<RibbonBefehl> fcmdAbout, fcmdExit, FcmdHelp, fcmdErfassungTab, fcmdWiegenTab,
        fcmdGrundeinstellungenTab, fcmdTeilnehmerGroup, fcmdWiegenGroup, fcmdWiegelistenGroup,
        fcmdSystemwaageGroup, fcmdProgrammGroup, FcmdTeilnehmerNeu, FcmdTeilnehmerBearbeiten,
        FcmdTeilnehmerLoeschen, fcmdWiegen, fcmdWiegenzuruecknehmen, fcmdWiegeliste,
        fcmdUebersichtNichtgewogeneTeilnehmer, fcmdWaageanmelden, fcmdWaageabmelden, FcmdProgramm,
        FcmdOnlineUpdate;

    std::function<void()> m_wiegen;
    std::function<void()> m_neu;
    std::function<void()> m_bearbeiten;
    std::function<void()> m_loeschen;
    AltersgruppenAuswahl m_altersgruppenAuswahl;
    WiegelisteDrucken m_wiegelisteDrucken;
    std::function<bool()> m_onlineUpdate;
    tSettings* m_prozessEinstellungen = nullptr;
};
