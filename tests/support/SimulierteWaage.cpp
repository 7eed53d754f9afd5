/*
 * Starts a scale simulator on a pseudo-terminal and writes the terminal's device path into the
 * program's configuration file under the simulator's COM number. Either failure aborts the whole
 * test run through qFatal. EigeneProgrammdateien points the program file path at a temporary
 * folder and restores the previous path when it is destroyed.
 */
#include "support/SimulierteWaage.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QtTest>

SimulierteWaage::SimulierteWaage(int typ, int comPort)
    : m_sim(std::make_unique<ScaleSimulator>(typ)), m_com(comPort) {
    if (!m_sim->start())
        qFatal("no pseudo-terminal for the scale simulator: %s", qPrintable(m_sim->errorString()));
    abbilden();
}

SimulierteWaage::~SimulierteWaage() = default;

// Every start can give a new device path, so the mapping is written again after each start; COM 3
// writes "COM3" with that path.
void SimulierteWaage::abbilden() {
    IniFile config(AppPaths::configFilePath());
    config.writeString(QStringLiteral("Systemwaage"), QStringLiteral("COM%1").arg(m_com),
                       m_sim->devicePath());
    if (!config.save())
        qFatal("cannot write %s", qPrintable(AppPaths::configFilePath()));
}

void SimulierteWaage::neuStarten() {
    if (!m_sim->start())
        qFatal("no pseudo-terminal for the scale simulator: %s", qPrintable(m_sim->errorString()));
    abbilden();
}

// m_dir is constructed before this body runs, so its folder already exists when the path is
// redirected into it.
EigeneProgrammdateien::EigeneProgrammdateien() : m_vorher(AppPaths::programFilePath()) {
    AppPaths::setProgramFilePath(QDir(m_dir.path()).filePath(QStringLiteral("wiegemodul")));
}

EigeneProgrammdateien::~EigeneProgrammdateien() {
    AppPaths::setProgramFilePath(m_vorher);
}
