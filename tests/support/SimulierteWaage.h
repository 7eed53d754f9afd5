#pragma once

#include "ScaleSimulator.h"

#include <QTemporaryDir>
#include <memory>

// A simulated scale on a pseudo-terminal, reachable under a COM number: the number is mapped to the
// terminal in the configuration file the program reads (AppPaths), as staff would map a real adapter.
class SimulierteWaage {
public:
    SimulierteWaage(int typ, int comPort);
    ~SimulierteWaage();

    ScaleSimulator& sim() { return *m_sim; }
    int com() const { return m_com; }
    // A new terminal under the same COM number (the adapter plugged in again).
    void neuStarten();

private:
    void abbilden();
    std::unique_ptr<ScaleSimulator> m_sim;
    int m_com;
};

// For tests without an installation: the program's files (the configuration file) in a folder of their
// own, so the COM mapping of one test program never meets another's.
class EigeneProgrammdateien {
public:
    EigeneProgrammdateien();
    ~EigeneProgrammdateien();

private:
    QTemporaryDir m_dir;
    QString m_vorher;
};
