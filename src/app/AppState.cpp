#include "app/AppState.h"

#include <QCoreApplication>
#include <QThread>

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
    // Only a running event loop is told to end. Before the loop runs (start-up), QCoreApplication::exit
    // would leave a mark that makes every later dialog return at once: the messages after 9996 would
    // never be seen. Start-up checks the flag instead.
    if (QCoreApplication::instance() != nullptr && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void AppState::reset() {
    g_abort = false;
    g_terminate = false;
}
