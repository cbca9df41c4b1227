/*
 * Copies the limits in kFieldRanges onto the numeric fields of registered classes and checks that
 * table and classes agree. applyFieldRanges first goes through the classes, fetching each row with
 * fieldRange, then through the table for rows that match no numeric field. A mismatch either way
 * fails an ENG_CHECK, so a field and its row must be added or removed together.
 */
#include "ranges.hpp"

#include <string>

#include "check.hpp"
#include "object.hpp"

namespace eng {

const FieldRange& fieldRange(std::string_view owner, std::string_view field) {
  for (const FieldRange& r : kFieldRanges)
    if (r.owner == owner && r.field == field) return r;
  ENG_CHECK(false, ("no range for " + std::string(owner) + "." + std::string(field) +
                    ": every number the engine reads has a row in kFieldRanges (ranges.hpp)")
                       .c_str());
  return kFieldRanges[0];
}

namespace {
// Vectors, colours and float lists count too: one row bounds each number in them.
bool numeric(FieldKind k) {
  switch (k) {
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Quat:
    case FieldKind::Color:
    case FieldKind::FloatList:
      return true;
    default:
      return false;
  }
}
// Rows of these owners describe keys outside the component classes, so the leftover check would
// wrongly fail on them.
bool ownsFields(std::string_view owner) { return owner != kObjectKeys && owner != kClip && owner != kClipKey; }
}  // namespace

void applyFieldRanges(Registry& r, std::initializer_list<std::string_view> classes) {
  for (std::string_view name : classes) {
    ClassInfo* info = r.edit(name);
    ENG_CHECK(info, ("class " + std::string(name) + " is not registered").c_str());
    for (FieldInfo& f : info->fields) {
      if (!numeric(f.kind)) continue;
      const FieldRange& row = fieldRange(name, f.name);
      f.min = row.lo;
      f.max = row.hi;
      f.magnitude = row.magnitude;
    }
  }
  // And no row is left over: each names a number of one of the classes.
  for (const FieldRange& row : kFieldRanges) {
    if (!ownsFields(row.owner)) continue;
    bool found = false;
    // A row whose owner is absent from classes leaves found false and fails the check.
    for (std::string_view name : classes)
      if (const ClassInfo* info = name == row.owner ? r.find(name) : nullptr)
        found = found || (info->field(row.field) && numeric(info->field(row.field)->kind));
    ENG_CHECK(found, ("kFieldRanges names " + std::string(row.owner) + "." + std::string(row.field) +
                      ", which is no number of the engine's components")
                         .c_str());
  }
}

}  // namespace eng
