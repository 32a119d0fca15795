// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/clientprogram.h"

int main(int argc, char **argv)
{
    return RunClientProgram(argc, argv);
}
