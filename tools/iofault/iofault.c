// An LD_PRELOAD shim that makes one kind of disk failure happen on purpose.
//
// Counts the calls of write, pwrite, fsync, fdatasync and ftruncate (and their 64-bit and
// vector forms) made on files under IOFAULT_DIR. Call number IOFAULT_AT and, with
// IOFAULT_STICKY=1, every counted call after it fails with IOFAULT_ERRNO (EIO or ENOSPC).
// IOFAULT_ONLY limits the counted calls to files whose name contains that text. When a
// call fails, one line "<n> <call> <path>" is appended to IOFAULT_REPORT; with
// IOFAULT_AT=0 nothing fails and the report gets the total count at exit.
//
//   cc -shared -fPIC -O2 -o iofault.so iofault.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static const char* fault_dir;
static const char* fault_only;
static const char* fault_report;
static long fault_at;
static int fault_errno = EIO;
static int fault_sticky;
static long calls;
static int failed;

__attribute__((constructor)) static void fault_setup(void) {
    fault_dir = getenv("IOFAULT_DIR");
    fault_only = getenv("IOFAULT_ONLY");
    fault_report = getenv("IOFAULT_REPORT");
    const char* at = getenv("IOFAULT_AT");
    fault_at = at ? strtol(at, NULL, 10) : 0;
    const char* kind = getenv("IOFAULT_ERRNO");
    if (kind && strcmp(kind, "ENOSPC") == 0) fault_errno = ENOSPC;
    const char* sticky = getenv("IOFAULT_STICKY");
    fault_sticky = sticky && strcmp(sticky, "1") == 0;
}

// The report is written with the raw system call, so it is never counted or failed itself.
static void fault_note(const char* line) {
    if (!fault_report) return;
    int fd = (int)syscall(SYS_openat, AT_FDCWD, fault_report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    syscall(SYS_write, fd, line, strlen(line));
    syscall(SYS_close, fd);
}

__attribute__((destructor)) static void fault_total(void) {
    if (fault_at != 0) return;
    char line[64];
    snprintf(line, sizeof line, "total %ld\n", calls);
    fault_note(line);
}

static int fault_path(int fd, char* path, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = (ssize_t)syscall(SYS_readlinkat, AT_FDCWD, link, path, size - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    size_t dir = strlen(fault_dir);
    if (strncmp(path, fault_dir, dir) != 0 || (path[dir] != '/' && path[dir] != '\0')) return 0;
    return !fault_only || strstr(path + dir, fault_only) != NULL;
}

// True when this call must fail; errno is then set.
static int fault_now(int fd, const char* call) {
    if (!fault_dir) return 0;
    char path[PATH_MAX];
    if (!fault_path(fd, path, sizeof path)) return 0;
    long n = __atomic_add_fetch(&calls, 1, __ATOMIC_SEQ_CST);
    if (fault_at <= 0 || n < fault_at || (n > fault_at && !fault_sticky)) return 0;
    if (!failed || n == fault_at) {
        char line[PATH_MAX + 64];
        snprintf(line, sizeof line, "%ld %s %s\n", n, call, path);
        fault_note(line);
        failed = 1;
    }
    errno = fault_errno;
    return 1;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t count) {
    if (fault_now(fd, "write")) return -1;
    return REAL(write)(fd, buf, count);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    if (fault_now(fd, "writev")) return -1;
    return REAL(writev)(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    if (fault_now(fd, "pwrite")) return -1;
    return REAL(pwrite)(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    if (fault_now(fd, "pwrite64")) return -1;
    return REAL(pwrite64)(fd, buf, count, offset);
}

int fsync(int fd) {
    if (fault_now(fd, "fsync")) return -1;
    return REAL(fsync)(fd);
}

int fdatasync(int fd) {
    if (fault_now(fd, "fdatasync")) return -1;
    return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t length) {
    if (fault_now(fd, "ftruncate")) return -1;
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    if (fault_now(fd, "ftruncate64")) return -1;
    return REAL(ftruncate64)(fd, length);
}
