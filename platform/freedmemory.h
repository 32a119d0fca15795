// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Has the C library give freed memory back to the system soon, for the rest of the program.
// By default glibc raises its thresholds after the first large block is freed, and then keeps
// up to tens of MiB of freed heap resident for reuse, which a program that builds windows and
// decodes pictures in bursts mostly never reuses. Called once, first thing in main; does
// nothing where the C library has no such setting.
void ReturnFreedMemorySoon();
