# The command of a test whose programs were not found when the build was
# configured (kvl_tool_test): it fails and says what to install.
message(FATAL_ERROR "${TEST} cannot run: ${MISSING} not installed. "
                    "Install what is missing with scripts/install-deps.sh, then configure the build again.")
