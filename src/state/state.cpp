/*
 * Expands the shared field list twice, once into assignments and once into visit calls.
 */
#include "state/state.hpp"

namespace state {

void resetAll() {
#define LANERUN_RESET_FIELD(owner, name, type) owner::name = type{};
  LANERUN_STATE_FIELDS(LANERUN_RESET_FIELD)
#undef LANERUN_RESET_FIELD
}

void visitAll(FieldVisitor& v) {
// Each field's type picks the visit() overload.
#define LANERUN_VISIT_FIELD(owner, name, type) v.visit(#owner "." #name, owner::name);
  LANERUN_STATE_FIELDS(LANERUN_VISIT_FIELD)
#undef LANERUN_VISIT_FIELD
}

}  // namespace state
