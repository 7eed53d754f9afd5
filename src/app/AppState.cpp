#include "app/AppState.h"

#include <QCoreApplication>

namespace {
bool g_abort = false;
bool g_terminate = false;
} // namespace

bool AppState::abortFlag() {
    return g_abort;
}
void AppState::setAbortFlag(bool value) {
    g_abort = value;
}
bool AppState::terminationRequested() {
    return g_terminate;
}

void AppState::requestTermination() {
    g_terminate = true;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::exit(0);
}

void AppState::reset() {
    g_abort = false;
    g_terminate = false;
}
