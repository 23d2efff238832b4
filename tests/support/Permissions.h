#pragma once

/// Makes this process heed the permissions of files, as a user who is not root does: a root user would
/// otherwise read and write whatever it likes. For a child process, such as that of a death test.
void heedFilePermissions();
