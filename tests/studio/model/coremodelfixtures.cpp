// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "coremodelfixtures.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgcountedrefprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgregistry.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/scene/tpgsceneclasses.h"

#include <QBuffer>

#include <mutex>

namespace studio::test {

// Each descriptor gives a name, the descriptor of the base and a creator function. The base entry
// has to match the C++ base class. Only its address is taken, so the order in which static objects
// are initialised across source files does not matter here.
const TpgElementClass TestGroup::StaticClass
    = { "TestGroup", &TpgStyleable::StaticClass, &CreateElementOf<TestGroup> };
const TpgElementClass TestShape::StaticClass
    = { "TestShape", &TpgStyleable::StaticClass, &CreateElementOf<TestShape> };
const TpgElementClass TestResource::StaticClass
    = { "TestResource", &TpgRefElement::StaticClass, &CreateElementOf<TestResource> };
// Has a creator like the others but is left out of RegisterCoreTestClasses on purpose; registering
// it would remove the unregistered case from the tests.
const TpgElementClass TestUnregistered::StaticClass
    = { "TestUnregistered", &TpgStyleable::StaticClass, &CreateElementOf<TestUnregistered> };

// Can be called at the start of every test: the flag lets the test ids be registered once per
// process, while RegisterModelClasses runs on each call.
void RegisterCoreTestClasses()
{
    RegisterModelClasses();
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterElement(TestGroupClassId, TestGroup::StaticClass, "TestGroup");
        RegisterElement(TestShapeClassId, TestShape::StaticClass, "TestShape");
        RegisterElement(TestResourceClassId, TestResource::StaticClass, "TestResource");
        // Element and property ids are given to separate calls and overlap: 9100 is both
        // TestGroupClassId and TestOpacityId.
        RegisterProperty(TestOpacityId, TpgFloatProp::StaticClass, "TestOpacity",
                         TpgStyleable::StaticClass,
                         TpgPropFlag::Inherited | TpgPropFlag::Style | TpgPropFlag::Stored, "1");
        RegisterProperty(TestWidthId, TpgFloatProp::StaticClass, "TestWidth",
                         TpgStyleable::StaticClass, TpgPropFlag::Stored, "");
        RegisterProperty(TestShapeOnlyId, TpgIntProp::StaticClass, "TestShapeOnly",
                         TestShape::StaticClass, TpgPropFlag::Stored, "");
        RegisterProperty(TestImageId, TpgCountedRefProp::StaticClass, "TestImage",
                         TestShape::StaticClass, TpgPropFlag::Stored, "");
        RegisterProperty(TestDataId, TpgBinaryProp::StaticClass, "TestData",
                         TestResource::StaticClass, TpgPropFlag::Stored, "");
        RegisterProperty(TestLinkId, TpgRefProp::StaticClass, "TestLink", TpgStyleable::StaticClass,
                         TpgPropFlag::Stored, "");
    });
}

// The body runs before the notices member is destroyed, so a notice raised by this Clear still has
// a live vector to go to.
RecordingContainer::~RecordingContainer()
{
    // Freeing the elements must not record into a half-destroyed object.
    TpgContainer::Clear();
}

// Both hooks append to the same vector, so its order is the order of arrival, with nested changes
// interleaved.
void RecordingContainer::BeforeChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind)
{
    notices.push_back({ true, elementId, argumentId, kind });
}

void RecordingContainer::AfterChange(int32_t elementId, int32_t argumentId, TpgChangeKind kind)
{
    notices.push_back({ false, elementId, argumentId, kind });
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Notice.
// A notice { true, 5, 9100 } of kind 0 prints as "before(5, 9100, kind 0)".
void PrintTo(const Notice &notice, std::ostream *out)
{
    *out << (notice.before ? "before(" : "after(") << notice.element << ", " << notice.argument
         << ", kind " << int(notice.kind) << ")";
}

// The cast is unchecked: the id must name a float property that the element can supply.
double FloatOf(TpgElement *element, int32_t id)
{
    return static_cast<TpgFloatProp *>(element->GetProp(id))->GetValue();
}

void SetFloat(TpgElement *element, int32_t id, double value)
{
    static_cast<TpgFloatProp *>(element->GetProp(id))->SetValue(element, value);
}

// Only TpgError is turned into text; other exceptions pass through to the test.
std::string ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const TpgError &error) {
        return error.what();
    }
    return {};
}

// Warnings are appended, not cleared first. A TpgError raised while saving reaches the caller,
// unlike in LoadBytes.
QByteArray SaveBytes(TpgStoredContainer &scene, std::vector<std::string> *warnings)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TpgBinaryStorage storage(&scene, &buffer);
    if (warnings)
        storage.OnMessage
            = [warnings](TpgStorage &, const std::string &text) { warnings->push_back(text); };
    scene.SaveToStorage(&storage);
    buffer.close();
    return bytes;
}

std::string LoadBytes(TpgStoredContainer &scene, const QByteArray &bytes,
                      std::vector<std::string> *warnings)
{
    // QBuffer needs a non-const array, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TpgBinaryStorage storage(&scene, &buffer);
    if (warnings)
        storage.OnMessage
            = [warnings](TpgStorage &, const std::string &text) { warnings->push_back(text); };
    try {
        scene.LoadFromStorage(&storage);
    } catch (const TpgError &error) {
        // Warnings gathered before the error stay in the caller's vector.
        return error.what();
    }
    return {};
}

} // namespace studio::test
