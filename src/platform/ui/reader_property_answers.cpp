/*
 * Answers two Properties calls for the guard: GetAll for one AT-SPI interface, built from Qt's
 * accessibility interfaces of the object, and Set of a Value's CurrentValue, checked and kept
 * within the control's range before it is written. The interface is picked by the last
 * dot-separated part of its name. Objects among the properties go as (so) references, so the
 * reference types are registered first. The application's id is one kept by RememberApplicationId
 * and appears only once it has been set.
 */
#include "platform/ui/reader_property_answers.h"

#include "platform/ui/gated_accessibility.h"
#include "platform/ui/reader_call_replies.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusVariant>

#include <cmath>

namespace rz {

namespace {

// Kept in a function-local static, -1 until RememberApplicationId stores an id.
int &applicationId()
{
    static int id = -1;
    return id;
}

QVariant reference(QAccessibleInterface *object, const QString &service)
{
    return QVariant::fromValue(ReaderReferenceTo(object, service));
}

// Every number goes as a double, whatever type Qt's value interface gives; a value that does not
// convert becomes 0.
QVariant number(const QVariant &value)
{
    return value.toDouble();
}

} // namespace

QVariantMap AllReaderProperties(QAccessibleInterface *object, const QString &interface, const QString &service)
{
    // Registered before any reference is put into the map.
    RegisterReaderObjectReference();
    // org.a11y.atspi.Text gives Text; an interface not matched below gets an empty map.
    const QString name = interface.section(u'.', -1);
    if (name == u"Accessible") {
        QAccessibleInterface *parent = object->parent();
        // A missing or invalid parent becomes the null path through ReaderPathOf.
        return {{QStringLiteral("Name"), object->text(QAccessible::Name)},
                {QStringLiteral("Description"), object->text(QAccessible::Description)},
                {QStringLiteral("Parent"), reference(parent, service)},
                {QStringLiteral("ChildCount"), object->childCount()}};
    }
    if (name == u"Application") {
        QVariantMap all{{QStringLiteral("ToolkitName"), QStringLiteral("Qt")},
                        {QStringLiteral("Version"), QString::fromLatin1(qVersion())}};
        // Id is left out entirely until an id has been remembered.
        if (applicationId() >= 0) all.insert(QStringLiteral("Id"), applicationId());
        return all;
    }
    // Counted as ReaderActionNames counts, so a value's added steps are part of NActions.
    if (name == u"Action") return {{QStringLiteral("NActions"), int(ReaderActionNames(object).size())}};
    if (name == u"Text") {
        QAccessibleTextInterface *text = object->textInterface();
        // An object without the interface gets an empty map, as with the value, table and cell
        // below.
        if (!text) return {};
        return {{QStringLiteral("CharacterCount"), text->characterCount()},
                {QStringLiteral("CaretOffset"), text->cursorPosition()}};
    }
    if (name == u"Value") {
        QAccessibleValueInterface *value = object->valueInterface();
        if (!value) return {};
        return {{QStringLiteral("MinimumValue"), number(value->minimumValue())},
                {QStringLiteral("MaximumValue"), number(value->maximumValue())},
                {QStringLiteral("MinimumIncrement"), number(value->minimumStepSize())},
                {QStringLiteral("CurrentValue"), number(value->currentValue())}};
    }
    if (name == u"Table") {
        QAccessibleTableInterface *table = object->tableInterface();
        if (!table) return {};
        return {{QStringLiteral("NRows"), table->rowCount()},
                {QStringLiteral("NColumns"), table->columnCount()},
                {QStringLiteral("Caption"), reference(table->caption(), service)},
                {QStringLiteral("Summary"), reference(table->summary(), service)},
                {QStringLiteral("NSelectedRows"), table->selectedRowCount()},
                {QStringLiteral("NSelectedColumns"), table->selectedColumnCount()}};
    }
    if (name == u"TableCell") {
        QAccessibleTableCellInterface *cell = object->tableCellInterface();
        if (!cell) return {};
        QAccessibleInterface *table = cell->table();
        return {{QStringLiteral("ColumnSpan"), cell->columnExtent()},
                {QStringLiteral("Position"), QPoint(cell->rowIndex(), cell->columnIndex())},
                {QStringLiteral("RowSpan"), cell->rowExtent()},
                {QStringLiteral("Table"), reference(table && table->tableInterface() ? table : nullptr, service)}};
    }
    return {};
}

QDBusMessage AnswerValueWritten(QAccessibleInterface *object, const QVariant &value, const QDBusMessage &call)
{
    QAccessibleValueInterface *control = object->valueInterface();
    if (!control) return NotSupported(call, QStringLiteral("the object offers no value"));
    // A value that arrives wrapped in a QDBusVariant is unwrapped first.
    const QVariant written = value.metaType() == QMetaType::fromType<QDBusVariant>()
                                 ? qvariant_cast<QDBusVariant>(value).variant()
                                 : value;
    bool number = false;
    double figure = written.toDouble(&number);
    const int type = written.metaType().id();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::UInt
                         || type == QMetaType::LongLong || type == QMetaType::ULongLong || type == QMetaType::Short
                         || type == QMetaType::UShort || type == QMetaType::UChar;
    // NaN and infinity are refused as well as non-numbers.
    if (!numeric || !number || !std::isfinite(figure))
        return InvalidArguments(call, QStringLiteral("a value is a finite number"));
    // Asked only once the value is a finite number, so a bad value is InvalidArgs, not
    // AccessDenied.
    if (!ReaderValueSetTaken(object)) return AccessDenied(call, QStringLiteral("the control takes no value now"));
    bool low = false, high = false;
    const double minimum = control->minimumValue().toDouble(&low), maximum = control->maximumValue().toDouble(&high);
    // Each limit applies only where it converts and is finite: 150 on a 0 to 100 control is
    // written as 100, and a maximum that does not convert leaves the value unbounded above.
    if (low && std::isfinite(minimum)) figure = std::max(figure, minimum);
    if (high && std::isfinite(maximum)) figure = std::min(figure, maximum);
    control->setCurrentValue(figure);
    // setCurrentValue gives no result, so the reply is the same empty one whatever the control
    // then holds.
    return call.createReply();
}

void RememberApplicationId(int id)
{
    applicationId() = id;
}

} // namespace rz
