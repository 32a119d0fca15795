// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Small element and property classes of the model's own tests, registered with spare ids
// (9100 and up) so they never meet the scene's classes:
//
//   RegisterCoreTestClasses();
//   RecordingContainer scene;
//   auto *group = scene.CreateElement(TestGroup::StaticClass);
//   auto *shape = TpgElement::CreateWithParent(TestShape::StaticClass, group);
//   FloatOf(shape, TestOpacityId)  // 1.0 (the default text), inherited from group

#include "studio/model/core/tpgelement.h"
#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgintprop.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/core/tpgstyleable.h"

#include <QByteArray>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace studio::test {

// A grouping element.
class TestGroup : public TpgStyleable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    TestGroup(TpgContainer *container, TpgElement *parent)
        : TpgStyleable(container, parent)
    {
        SetMayHaveChildren(true);
    }
};

class TestShape : public TpgStyleable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgStyleable::TpgStyleable;
};

class TestResource : public TpgRefElement
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgRefElement::TpgRefElement;
};

// Never registered: the writer warns and skips it.
class TestUnregistered : public TpgStyleable
{
public:
    static const TpgElementClass StaticClass;
    const TpgElementClass &Class() const override { return StaticClass; }
    using TpgStyleable::TpgStyleable;
};

constexpr int32_t TestGroupClassId = 9100;
constexpr int32_t TestShapeClassId = 9101;
constexpr int32_t TestResourceClassId = 9102;

// Float, owner TpgStyleable, inherited + style + stored, default "1".
constexpr int32_t TestOpacityId = 9100;
// Float, owner TpgStyleable, stored only.
constexpr int32_t TestWidthId = 9101;
// Int, owner TestShape, stored.
constexpr int32_t TestShapeOnlyId = 9102;
// Counted reference, owner TestShape, stored.
constexpr int32_t TestImageId = 9103;
// Binary, owner TestResource, stored.
constexpr int32_t TestDataId = 9104;
// Plain reference, owner TpgStyleable, stored.
constexpr int32_t TestLinkId = 9105;

void RegisterCoreTestClasses();

struct Notice
{
    bool before;
    int32_t element;
    int32_t argument;
    TpgChangeKind kind;
    bool operator==(const Notice &) const = default;
};
// Readable notices in failure messages.
void PrintTo(const Notice &notice, std::ostream *out);

// Records every change notice it receives.
class RecordingContainer : public TpgStoredContainer
{
public:
    ~RecordingContainer() override;
    void BeforeChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind) override;
    void AfterChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind) override;

    std::vector<Notice> notices;
};

double FloatOf(TpgElement *element, int32_t id);
void SetFloat(TpgElement *element, int32_t id, double value);

// The text of the TpgError the action raises; empty when it raises none.
std::string ErrorOf(const std::function<void()> &action);

// The bytes the scene saves as.
QByteArray SaveBytes(TpgStoredContainer &scene, std::vector<std::string> *warnings = nullptr);
// Loads the bytes; the error text of a refused load, or empty.
std::string LoadBytes(TpgStoredContainer &scene, const QByteArray &bytes,
                      std::vector<std::string> *warnings = nullptr);

} // namespace studio::test
