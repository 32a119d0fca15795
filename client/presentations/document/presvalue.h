// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <QtGlobal>

// The unit of the presentation and item files: a 4-byte little-endian length N and N bytes.
// Nothing in a file names a value's kind; it follows from the value's place.
//
// Writers append to a byte buffer; the file functions write the buffer whole, so a short write
// is caught once for the whole file.
//
// Readers work on the bytes of a whole file and never trust a length: a length that reaches
// past the bytes left (or is negative taken as a signed number) makes the value unreadable,
// nothing is allocated for it, and the reader stands at the end, so every later value reads
// as empty too, as on a file that was cut short. A text is the exception to a negative
// length: it reads as empty with only its length consumed, and reading goes on. A value whose
// length does not fit its kind (an integer of other than 4 bytes, a flag of other than 1) is
// passed over whole and reads as empty.

void WriteIntValue(QByteArray &out, qint32 value);
void WriteBoolValue(QByteArray &out, bool value);
void WriteByteValue(QByteArray &out, quint8 value);
// The characters and a terminating NUL; a text holding a NUL is cut there, as a reader would.
void WriteStringValue(QByteArray &out, QByteArrayView text);
void WriteCStringValue(QByteArray &out, const char *text);
// The bytes as they are; an empty stream is a length of 0 (a picture: none).
void WriteStreamValue(QByteArray &out, QByteArrayView bytes);

// A read position in the bytes of one file. The bytes must outlive the reader.
class PresValueReader
{
public:
    explicit PresValueReader(QByteArrayView bytes) : m_bytes(bytes) { }

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // False once any value could not be read (its length or its bytes were missing).
    bool intact() const { return m_intact; }
    qsizetype position() const { return m_pos; }

    // The next value's bytes; nothing when it cannot be read. lengthRead tells whether at
    // least its length was there.
    struct Raw
    {
        bool ok = false;
        bool lengthRead = false;
        qint64 length = 0;
        QByteArrayView bytes;
    };
    Raw next();
    // Passes over a length that is negative taken as a signed number, and nothing else;
    // false (nothing consumed) for any other length or none.
    bool skipNegativeLength();

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_intact = true;
};

// 0 when the value cannot be read.
qint32 ReadIntValue(PresValueReader &in);
// The byte as a flag (any byte but 0 is on); off when the value cannot be read.
bool ReadBoolValue(PresValueReader &in);
quint8 ReadByteValue(PresValueReader &in);
// The bytes up to the first NUL (all of them when there is none); empty for a length of 0 or
// less (then only the length is consumed) or when the value cannot be read.
QByteArray ReadStringValue(PresValueReader &in);
// The value's bytes. False when it cannot be read; stream is then left as it was when not even
// the length was there, and emptied otherwise.
bool ReadStreamValue(PresValueReader &in, QByteArray &stream);
