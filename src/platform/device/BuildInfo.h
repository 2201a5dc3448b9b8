#pragma once
// Which build this is: the project version plus the git commit it was built from when known
// ("0.1.0+1a2b3c4d5e6f", or "0.1.0" outside a checkout). Baked in when CMake runs.
namespace bx {

const char* BuildId();

}  // namespace bx
