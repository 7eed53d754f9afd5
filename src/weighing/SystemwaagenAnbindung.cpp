/*
 * Forwards each SystemwaagenDialog call to the referenced TelWiegenKlassenForm, which must outlive
 * this adapter.
 */
#include "weighing/SystemwaagenAnbindung.h"

#include "scale/elWiegenKlassenForm.h"

void SystemwaagenAnbindung::initwiegen(const QString& psname, const QString& psVerein,
                                       const QString& psgemeldet, int piOffset,
                                       tAltersgruppe* pioAltersgruppe) {
    m_form.initwiegen(psname, psVerein, psgemeldet, piOffset, pioAltersgruppe);
}

int SystemwaagenAnbindung::exec() {
    return m_form.exec();
}

// Reads the form's field directly, so the value only holds after exec() returned 1.
int SystemwaagenAnbindung::resiGewichtPK() const {
    return m_form.resiGewichtPK;
}
