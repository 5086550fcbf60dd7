#pragma once
// Every message the engine's and the log's failures carry, in English, each written once. The
// window shows them in the user's language: lupdate reads them here, taking
// ROLLSACK_FAILURE_TEXT for its QT_TRANSLATE_NOOP (ui/CMakeLists.txt tells it so), and the
// engine and the log throw them. "%1" stands for a failure's argument.

// The text itself; the context names where the window finds its translation.
#define ROLLSACK_FAILURE_TEXT(context, text) text

namespace rolllog {

// The engine's, or a window's whose lists refuse further lines.
inline constexpr const char* kRangeCheckError =
    ROLLSACK_FAILURE_TEXT("Failure", "Range check error");
inline constexpr const char* kOutOfMemory = ROLLSACK_FAILURE_TEXT("Failure", "Out of memory");
inline constexpr const char* kUnableToInsertLine =
    ROLLSACK_FAILURE_TEXT("Failure", "Unable to insert a line");
inline constexpr const char* kNotAnInteger =
    ROLLSACK_FAILURE_TEXT("Failure", "'%1' is not a valid integer value"); // the field's text

// The log's: four conditions have their own, and any other failure names the system's code.
inline constexpr const char* kFileNotFound = ROLLSACK_FAILURE_TEXT("Failure", "File not found");
inline constexpr const char* kInvalidFilename =
    ROLLSACK_FAILURE_TEXT("Failure", "Invalid filename");
inline constexpr const char* kTooManyOpenFiles =
    ROLLSACK_FAILURE_TEXT("Failure", "Too many open files");
inline constexpr const char* kFileAccessDenied =
    ROLLSACK_FAILURE_TEXT("Failure", "File access denied");
inline constexpr const char* kIoError = ROLLSACK_FAILURE_TEXT("Failure", "I/O error %1");

inline constexpr const char* kEveryFailureText[] = {
    kRangeCheckError, kOutOfMemory,      kUnableToInsertLine, kNotAnInteger, kFileNotFound,
    kInvalidFilename, kTooManyOpenFiles, kFileAccessDenied,   kIoError,
};

} // namespace rolllog
