#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// A scale on a pseudo-terminal: the program opens the terminal's device as if it were the scale's COM
// port. Types 2, 4 and 5 send their current weight continuously; types 1 and 3 answer each request "<F>"
// (after a settable delay) and send when told to. Garbage can be sent on demand, and closing the
// simulator is a scale whose adapter was pulled out.
class ScaleSimulator : public QObject {
    Q_OBJECT
public:
    explicit ScaleSimulator(int typ, QObject* parent = nullptr);
    ~ScaleSimulator() override;

    // Creates the pseudo-terminal; false (with errorString) when the system has none to give.
    bool start();
    // Closes the pseudo-terminal: whoever has the device open sees it vanish.
    void stop();
    bool isRunning() const { return m_master >= 0; }
    QString devicePath() const { return m_devicePath; }
    QString errorString() const { return m_error; }

    int typ() const { return m_typ; }
    // The weight on the scale in hundredths of a kilogram (7250 is 72,50 kg).
    void setGewichtHundertstel(int hundertstel) { m_gewicht = hundertstel; }
    int gewichtHundertstel() const { return m_gewicht; }
    // Types 1 and 3: the time between a request and its answer.
    void setAntwortVerzoegerung(int ms) { m_verzoegerung = ms; }
    // Types 2, 4 and 5: the time between two messages (0: only when told).
    void setSendeIntervall(int ms);
    int anfragen() const { return m_anfragen; }
    // Bytes still waiting for room in the terminal.
    qsizetype ausstehend() const { return m_ausgang.size(); }

    // The message the scale sends for its current weight.
    QByteArray nachricht() const;
    static QByteArray nachricht(int typ, int hundertstel);
    void sendeJetzt();
    void sendeRoh(const QByteArray& bytes);
    // n random bytes (a scale with the wrong line settings, a loose cable).
    void sendeMuell(int n);

    // One line of the simulator's command language (weights like "72.5" or "72,45", "send", "garbage n",
    // "interval ms", "delay ms", "stop"); false for a line it does not understand.
    bool befehl(const QString& zeile);

signals:
    void anfrageErhalten();

private:
    void lesen();
    void schreiben();
    static constexpr qsizetype kAusgangMax = 4 * 1024 * 1024;

    int m_typ;
    int m_master = -1;
    int m_slave = -1; // held open so the terminal keeps its raw settings and never hangs up by itself
    QString m_devicePath;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    QSocketNotifier* m_schreibNotifier = nullptr;
    QByteArray m_ausgang; // written as the terminal takes it
    QTimer* m_takt = nullptr;
    QByteArray m_empfangen;
    int m_gewicht = 7250;
    int m_verzoegerung = 50;
    int m_anfragen = 0;
};
