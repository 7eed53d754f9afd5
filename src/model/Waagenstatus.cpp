#include "model/Waagenstatus.h"

int iWaagenPort = 0;
int iWaagenTyp = 1;
int iWaagenTypSuche = 0;

bool WaageAngemeldet() {
    return iWaagenPort > 0;
}

void WaagenstatusZuruecksetzen() {
    iWaagenPort = 0;
    iWaagenTyp = 1;
    iWaagenTypSuche = 0;
}
