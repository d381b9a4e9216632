// DbfPutTyped: a value turned into the text of the field's type.
#include <cstdio>

#include "table/dbf.h"
#include "table/dbf_internal.h"

using namespace dbf_internal;

namespace {

// Formats twice: once to measure, once to write. The width is a minimum, so 3.14159 at width 8
// with 2 decimals becomes four spaces and "3.14", while a longer number comes out longer than the
// field.
std::string FixedPoint(double number, const DbfField& field) {
    const int width = field.Length;
    const int decimals = field.Decimals;
    const int size = std::snprintf(nullptr, 0, "%*.*f", width, decimals, number);
    if (size <= 0) {
        return {};
    }
    // One extra byte for the terminator snprintf writes; the resize below removes it.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, number);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// dd.mm.yyyy as yyyymmdd.
std::string DateText(const std::string& text) {
    auto part = [&text](std::size_t from, std::size_t count) {
        // substr throws for a start past the end, so a date that is too short gives empty parts
        // instead.
        return from < text.size() ? text.substr(from, count) : std::string();
    };
    // "24.12.2023" becomes "20231224".
    return part(6, 4) + part(3, 2) + part(0, 2);
}

// The value's kind decides the format, whatever the field's type.
std::string OwnText(const DbfValue& value, const DbfField& field) {
    switch (value.ValueKind) {
        case DbfValue::Kind::kNumber:
            return FixedPoint(value.Number, field);
        case DbfValue::Kind::kLogical:
            return value.Logical ? "T" : "F";
        case DbfValue::Kind::kText:
            break;
    }
    return value.Text;
}

}  // namespace

std::string dbf_internal::TypedText(const DbfField& field, const DbfValue& value) {
    if (field.Type == 'D' && value.ValueKind == DbfValue::Kind::kText) {
        return DateText(value.Text);
    }
    return OwnText(value, field);
}

// Looks the field up first because its type and length shape the text; DbfPutField then looks it
// up again, checks the current record and writes.
void DbfPutTyped(DbfTable& table, const std::string& name, const DbfValue& value) {
    DbfModuleState& state = DbfState();
    const std::string cut = CutName(name);
    DbfFindField(table, cut);
    if (state.DbfStatus != 0) {
        return;
    }
    DbfPutField(table, cut, TypedText(table.Fields[state.DbfFieldIndex - 1], value));
}
