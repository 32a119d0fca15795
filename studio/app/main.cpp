// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioprogram.h"

int main(int argc, char **argv)
{
    return studio::RunStudioProgram(argc, argv);
}
