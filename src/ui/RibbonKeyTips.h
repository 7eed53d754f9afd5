#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class RibbonBar;

// Keyboard access to the ribbon. Pressing and releasing Alt alone shows the key tips of the
// application menu and the tabs; typing a tab's key tip opens that tab and shows the key tips of its
// buttons; typing a button's key tip runs its command. Escape goes one level back; Alt, a click or
// leaving the window hide the tips. Alt together with a letter is left alone, so the window's buttons keep
// their accelerators. Key tips that occur twice on one level are told apart by a digit (W1, W2).
class RibbonKeyTips : public QObject {
    Q_OBJECT
public:
    enum Ebene { Aus = 0, Tabs = 1, Befehle = 2 };

    explicit RibbonKeyTips(RibbonBar& bar);
    ~RibbonKeyTips() override;

    Ebene ebene() const { return m_ebene; }
    // The key tips shown now, in order.
    QStringList sichtbareTips() const;
    void zeigeTabs();
    void zeigeBefehle(int tabId);
    void verbergen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    struct Ziel {
        QString tip;
        QPointer<QWidget> steuerelement;
        int befehlId = 0;   // a button or menu entry
        int tabId = 0;      // a tab
        bool menue = false; // the application menu
        QPointer<QLabel> etikett;
    };

    bool gehoertZumFenster(QObject* objekt) const;
    void zeigeZiele(QList<Ziel> ziele, Ebene ebene);
    void entferneEtiketten();
    void tasteEingeben(const QString& zeichen);
    bool menueTaste(const QString& zeichen);

    RibbonBar& m_bar;
    Ebene m_ebene = Aus;
    QList<Ziel> m_ziele;
    QString m_eingabe;
    bool m_altAllein = false;
};
