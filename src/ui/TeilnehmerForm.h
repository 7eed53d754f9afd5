#pragma once

#include "model/Tdmtn.h"
#include "ui/TeilnehmerSortierung.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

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
class Waagenstatus;
class tSettings;

// The station's main window: the participant list with search and sorting, the ribbon, the buttons
// under the list and its context menu. Every command of the station starts here. The window serves
// its own commands (about, exit, help, refresh, settings); the commands of the features (participant
// editor and commands, weigh flow, weigh lists, scale registration, online update) are actions that the
// features claim by name (app/FeatureCommands.h). The window decides when each may run: a claimed
// action whose list rule allows it is enabled, with its ribbon command, button and menu entry; an
// action nobody claimed stays disabled everywhere.
class TTeilnehmerFormZETHRAWERKRLW6 : public QMainWindow, public TeilnehmerListeAnsicht {
    Q_OBJECT
public:
    // On the workstation's participant and tournament data modules; the scale commands follow the
    // workstation's scale state.
    TTeilnehmerFormZETHRAWERKRLW6(Tdmtn& tdmtn, TdmTurnier& turnier, Waagenstatus& waage,
                                  QWidget* parent = nullptr);
    ~TTeilnehmerFormZETHRAWERKRLW6() override;

    static constexpr int kHilfeKontext = 2000;
    // The objectNames of the actions the features claim.
    static const QStringList& FeatureAktionen();

    // The list -----------------------------------------------------------------------------------------
    void AktualisiereTabellenEintraege(int piTeilnehmerPK) override;
    void AktualisiereBedienelemente(bool hatEintraege) override;
    bool TeilnehmerGeloeschtPruefen(int teilnehmerPK) override;
    void SuchfeldLeeren() override;
    void AktualisiereAnsicht();
    void AktualisiereSuchenLabel();
    // The search label's pattern with an Alt shortcut on a letter not in belegt (lower case).
    static QString MitTastenkuerzel(const QString& muster, const QString& belegt);
    bool ListeHatEintraege() const;
    bool AktuellerTeilnehmerGewogen() const;
    QString SpaltenTitel(const QString& feld) const;

    // The ribbon ---------------------------------------------------------------------------------------
    void BefehlErzeugt(RibbonBefehl* befehl);
    void SetzeRibbonTexte();
    void SetzeBefehlText(RibbonBefehl* befehl, const QString& name, const QString& caption,
                         const QString& keyTip);
    void SetzeBefehlAktiv(RibbonBefehl* befehl);
    // A list command: claimed and the list had rows when the command was created.
    static void SetzeListenBefehl(RibbonBefehl* befehl, bool startZustand);
    // "Waage anmelden" and "Waage abmelden" as the scale state allows.
    void SetzeWaagenBefehle();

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
    void actProgrammExecute();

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
    // An action a feature claims: disabled, and watched so the commands follow a claim made later.
    QAction* featureAktion(const char* name);
    // True when the event is a feature's claim of one of the actions (the commands then follow it).
    bool aktionBeansprucht(QObject* objekt, QEvent* ereignis);
    // A feature action's state: claimed and its rule allows it.
    static void setzeAktiv(QAction* aktion, bool regel);
    // A ribbon command of a feature action: the action's state, as the window last set it.
    static void folgeAktion(RibbonBefehl* befehl, bool regel);
    // Runs a handler of a user's action; a database fault is shown, never carried into the event loop.
    void sicher(const std::function<void()>& handler);
    void FormCreate();
    void FormShow();
    void zeigeAktuelleZeile();
    void zeileGewaehlt(int zeile);
    void setzeStandardKnopf(QPushButton* knopf);
    void formSpeicherLesen();
    void formSpeicherSchreiben() const;

    Tdmtn& m_tdmtn;
    TdmTurnier& m_turnier;
    Waagenstatus& m_waage;
    TeilnehmerSortierung m_sortierung;
    TeilnehmerListeModel* m_model = nullptr;
    bool m_gezeigt = false;
    bool m_laedt = false;

    RibbonBar* m_ribbon = nullptr;
    QTableView* DBGTeilnehmer = nullptr;
    QWidget* m_gridViewport = nullptr; // kept: the filter must not ask a grid that is being destroyed
    bool m_wiegelisteStart = false;    // the list had rows when the weigh-list command was created
    bool m_nichtgewogeneStart = false; // the same for the not-weighed list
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

    tSettings* m_prozessEinstellungen = nullptr;
};
