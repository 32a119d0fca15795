// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updateprogram.h"

int main(int argc, char **argv)
{
    return RunUpdateProgram(argc, argv);
}
