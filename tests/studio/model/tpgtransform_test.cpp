// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgerror.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace studio;

namespace {

// Writes with one storage and hands the bytes to a fresh one for reading.
class StorageRoundTrip
{
public:
    // Both storages already hold the buffer's address when this opens it for reading and writing,
    // so it is open before a test can reach either of them.
    StorageRoundTrip() { m_buffer.open(QIODevice::ReadWrite); }
    TpgBinaryStorage &Writer() { return m_writer; }
    TpgBinaryStorage &Reader()
    {
        // Writer and reader share one device position, and writing leaves it at the end. Without
        // the rewind the reader would start behind the last value.
        m_buffer.seek(0);
        return m_reader;
    }
    QByteArray Bytes() const { return m_buffer.data(); }

private:
    // Declared ahead of the storages that point at it, so it is constructed before them and
    // destroyed after them.
    QBuffer m_buffer;
    TpgBinaryStorage m_writer { nullptr, &m_buffer };
    TpgBinaryStorage m_reader { nullptr, &m_buffer };
};

QByteArray SingleBytes(float value)
{
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4); // little-endian hosts only, as the file is
    return bytes;
}

} // namespace

TEST(TpgTransformRegistry, KnowsTheThreeClassesByIdAndExactClass)
{
    RegisterTransformClasses();
    RegisterTransformClasses(); // a second start-up call changes nothing

    struct Case
    {
        int32_t id;
        const char *name;
        const TpgTransformClass *transformClass;
    };
    const Case cases[] = {
        { 1, "Affine", &TpgAffineTransform::StaticClass },
        { 2, "Projective", &TpgProjectiveTransform::StaticClass },
        { 3, "Curved", &TpgCurvedTransform::StaticClass },
    };
    for (const Case &c : cases) {
        const TpgTransformInfo *info = FindTransformInfo(c.id);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->transformClass, c.transformClass);
        // Compares addresses: both lookups must lead to the same table entry, not to two equal
        // ones.
        EXPECT_EQ(FindTransformInfoByClass(*c.transformClass), info);
    }
    // 0 and 4 lie just outside the registered ids 1 to 3, and an unknown id gives null instead of
    // throwing.
    EXPECT_EQ(FindTransformInfo(0), nullptr);
    EXPECT_EQ(FindTransformInfo(4), nullptr);
    EXPECT_EQ(FindTransformInfoByClass(TpgUVTransform::StaticClass), nullptr);
    EXPECT_EQ(FindTransformInfoByClass(TpgTransform::StaticClass), nullptr);

    try {
        RegisterTransform(2, TpgAffineTransform::StaticClass, "Again");
        FAIL() << "registered an id twice";
    } catch (const TpgError &e) {
        EXPECT_STREQ(e.what(), "Duplicate transform registered");
    }
    // The refused call must leave the earlier entry for id 2 in place.
    EXPECT_EQ(FindTransformInfo(2)->name, "Projective");
}

TEST(TpgTransformStorage, AffineWritesItsSixValuesInOrder)
{
    TpgAffineTransform t;
    // 2.5 fits a single exactly and -0.1 does not, so the last two values must take different
    // stored forms.
    t.Matrix() = { 1, 0, 0, 1, 2.5, -0.1 };
    StorageRoundTrip io;
    t.WriteToStorage(io.Writer());

    // One tag byte stands for a whole 0 (0x10) or 1 (0x11). 0x18 announces a four-byte single and
    // 0x19 an eight-byte double, so the six values take 5 + 4 + 1 + 8 = 18 bytes.
    QByteArray expected("\x11\x10\x10\x11\x18", 5);
    expected += SingleBytes(2.5f);
    expected += '\x19';
    const double tenth = -0.1;
    expected += QByteArray(reinterpret_cast<const char *>(&tenth), 8);
    EXPECT_EQ(io.Bytes().toHex(' '), expected.toHex(' '));

    TpgAffineTransform back;
    back.ReadFromStorage(io.Reader());
    EXPECT_EQ(back.Matrix(), t.Matrix());
}

TEST(TpgTransformStorage, ProjectiveAndCurvedValueOrder)
{
    TpgCurvedTransform t;
    t.SetX(1);
    t.SetY(2);
    t.SetWidth(3);
    t.SetHeight(4);
    // Corner 0 becomes (10, 11) and corner 3 (16, 17). No two fields share a value, so a swapped
    // pair shows up in the comparison.
    for (int i = 0; i < 4; ++i)
        t.SetCorner(i, { float(10 + 2 * i), float(11 + 2 * i) });
    t.SetBendX(30);
    t.SetBendY(31);
    StorageRoundTrip io;
    t.WriteToStorage(io.Writer());

    std::vector<double> values;
    // Fetched once and kept, because another Reader() call would rewind to the first value.
    TpgBinaryStorage &reader = io.Reader();
    // Four values for position and size, eight for the corners and two for the bends make 14.
    for (int i = 0; i < 14; ++i)
        values.push_back(reader.ReadFloat());
    EXPECT_EQ(values, (std::vector<double> { 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 30, 31 }));
}

TEST(TpgTransformStorage, CurvedRoundTripRestoresEverythingButTheInvertedFlag)
{
    TpgCurvedTransform t;
    t.SetX(10);
    t.SetY(20.25);
    t.SetWidth(100);
    // One third has no exact single, so the exact comparison below holds only if it was stored as
    // a double.
    t.SetHeight(1.0 / 3);
    const TpgPoint corners[4] = { { 10.3f, 20 }, { 111, 19.5f }, { 0, 0 }, { 1, 75.125f } };
    for (int i = 0; i < 4; ++i)
        t.SetCorner(i, corners[i]);
    t.SetBendX(-0.3);
    t.SetBendY(20);
    t.Invert();

    StorageRoundTrip io;
    t.WriteToStorage(io.Writer());
    TpgCurvedTransform back;
    back.ReadFromStorage(io.Reader());

    EXPECT_EQ(back.X(), 10);
    EXPECT_EQ(back.Y(), 20.25);
    EXPECT_EQ(back.Width(), 100);
    EXPECT_EQ(back.Height(), 1.0 / 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back.Corner(i), corners[i]) << "corner " << i;
    EXPECT_EQ(back.BendX(), -0.3);
    EXPECT_EQ(back.BendY(), 20);
    EXPECT_FALSE(back.Inverted());

    // Reading leaves the matrices to be computed from what was read.
    t.Invert();
    // The second Invert() undoes the first, so t maps in the same direction as back, whose flag
    // stayed off.
    TpgPoint expected, actual;
    t.TransformPoint({ 50, 20.4f }, expected);
    back.TransformPoint({ 50, 20.4f }, actual);
    EXPECT_EQ(actual, expected);
}
