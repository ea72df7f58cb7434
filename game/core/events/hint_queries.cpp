/*
 * Holds one shared query table, made on the first call with its queries unset.
 */
#include "game/core/events/hint_queries.h"

namespace Game {

cHintQueries& HintQueries() {
  static cHintQueries queries;
  return queries;
}

}  // namespace Game
