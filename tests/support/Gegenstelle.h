#pragma once

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

// Another workstation as a process of its own: the test program started again with a switch and its
// arguments. The two talk in lines: the test writes to the peer's standard input and reads its answers
// from its standard output; the peer's errors go to the test's standard error.
class Gegenstelle {
public:
    Gegenstelle(const char* schalter, const QStringList& argumente);
    // A peer still running is killed: a failed test leaves no process behind.
    ~Gegenstelle();
    Gegenstelle(const Gegenstelle&) = delete;
    Gegenstelle& operator=(const Gegenstelle&) = delete;

    bool gestartet();
    void senden(const QString& zeile);
    // The next line of the peer, "<keine Antwort>" when none came in time.
    QString antwort(int timeoutMs = 120000);
    QString befehl(const QString& zeile);
    // Power loss: the process ends at once, without its exit path.
    void absturz();
    // Waits for the end; true with the exit code when the process ended normally.
    bool beendet(int* exitCode);

private:
    QProcess m_process;
};

// The main function of a test program that can also be its own peer: with the switch as first argument
// it runs the peer, else the tests.
template <typename Test>
int TestOderGegenstelle(int argc, char** argv, const char* schalter, int (*gegenstelle)(int, char**)) {
    if (argc > 1 && qstrcmp(argv[1], schalter) == 0)
        return gegenstelle(argc, argv);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
