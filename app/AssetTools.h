#pragma once
// The developer tools of checkpoint-drive that read the assets without running the game.

namespace app {

// --validate-assets: reads every template under assets/ as the game would and prints every problem
// (file, object path, field) on stderr. Returns 0 when there is none, 1 otherwise, and 1 with a
// message when there is no assets folder or no template in it.
int ValidateAssets();

// --print-schema: the JSON Schema of templates on stdout, indented. Returns 0.
int PrintSchema();

}  // namespace app
