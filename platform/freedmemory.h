// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Gives the free memory of the C library's heap back to the system, where the C library can
// (glibc's malloc_trim); does nothing elsewhere. glibc keeps what a burst of large blocks
// leaves free (decoded pictures, recorded pages) for reuse, hundreds of MB after a long
// report; called once such work ends. The heap keeps glibc's own thresholds: fixing them low
// returns memory at every free, but maps and unmaps every large block afresh, which made
// opening, previewing and publishing a presentation of photos 1.7 times as slow.
void ReturnFreedMemory();
