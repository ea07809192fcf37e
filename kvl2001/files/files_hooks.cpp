/*
 * Holds the one shared set of hooks, created empty on first use and emptied again by assignment.
 */
#include "kvl2001/files/files_hooks.h"

namespace kvl {

FilesHooks& filesHooks()
{
    static FilesHooks hooks;
    return hooks;
}

void resetFilesHooks()
{
    filesHooks() = FilesHooks{};
}

} // namespace kvl
