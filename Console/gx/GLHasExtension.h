#pragma once

// Whether the current context lists the GL extension by that exact name. The context must be
// current; the list is read anew on each call, so ask once per context.
bool GLHasExtension(const char* name);
