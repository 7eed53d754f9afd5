#pragma once

#include "weighing/SystemwaagenDialog.h"

class TelWiegenKlassenForm;

// The system-scale window of the scale link as the weigh flow's system-scale dialog.
class SystemwaagenAnbindung : public SystemwaagenDialog {
public:
    explicit SystemwaagenAnbindung(TelWiegenKlassenForm& form) : m_form(form) {}

    void initwiegen(const QString& psname, const QString& psVerein, const QString& psgemeldet, int piOffset,
                    tAltersgruppe* pioAltersgruppe) override;
    int exec() override;
    int resiGewichtPK() const override;

private:
    TelWiegenKlassenForm& m_form;
};
