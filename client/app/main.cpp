// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/clientprogram.h"

int main(int argc, char **argv)
{
    return RunClientProgram(argc, argv);
}
