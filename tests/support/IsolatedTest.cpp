#include "support/IsolatedTest.h"

#include "flow/SharedGameState.h"

namespace bx::test {

void ResetSharedState() {
    brawlix::ResetSharedGameState();
}

}  // namespace bx::test
