/*
 * Builds the catalog's field descriptors in record order, with running offsets, and copies them
 * into a table's fixed field array.
 */
#include "table/catalog.h"

#include <algorithm>
#include <string>

namespace {

DbfField Field(std::string name, char type, int length, int decimals = 0) {
    DbfField field;
    field.Name = std::move(name);
    field.Type = type;
    field.Length = static_cast<std::uint8_t>(length);
    field.Decimals = static_cast<std::uint8_t>(decimals);
    return field;
}

}  // namespace

std::vector<DbfField> CatalogFields(int infoCount) {
    // Out-of-range counts are clamped, not refused: 9 gives eight INFO fields, -1 none.
    infoCount = std::clamp(infoCount, 0, kCatalogMaxInfo);
    std::vector<DbfField> fields = {
        Field("FILE", 'C', 8),        Field("NAME", 'C', 60),    Field("PACKED_LNG", 'N', 8, 2),
        Field("REAL_LNG", 'N', 8, 2), Field("REQUIRE", 'C', 30), Field("SUPPORT", 'C', 30),
    };
    for (int i = 1; i <= infoCount; ++i) {
        fields.push_back(Field("INFO" + std::to_string(i), 'C', 65));
    }
    fields.push_back(Field("SPEC", 'N', 3));
    // Offsets start at the first field byte, leaving out the deletion flag: INFO1 is at 144, and
    // SPEC at 144 + 5 * 65 = 469 with five INFO fields.
    std::uint16_t offset = 0;
    for (DbfField& field : fields) {
        field.Offset = offset;
        offset = static_cast<std::uint16_t>(offset + field.Length);
    }
    return fields;
}

void FillCatalogTable(DbfTable& table, int infoCount) {
    const std::vector<DbfField> fields = CatalogFields(infoCount);
    table.FieldCount = static_cast<std::uint16_t>(fields.size());
    std::copy(fields.begin(), fields.end(), table.Fields.begin());
}
