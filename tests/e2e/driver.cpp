// The end-to-end driver: the editor's process, its windows as another program sees them, input.
#include "tests/e2e/driver.h"

#include <algorithm>

#include "tests/win/test_support.h"

namespace {

// The interval between checks in waitUntil, so a wait of kPatienceMs makes at most about 500
// checks.
constexpr DWORD kPollMs = 20;

// State carried through the LPARAM of EnumWindows: the process and class name to match, and the
// match, which stays null if no window matches.
struct WindowSearch {
  DWORD processId;
  const char* className;
  HWND found;
};

// Returning TRUE lets the enumeration go on and FALSE stops it, so only the first window in
// enumeration order that belongs to the process and has the wanted class is kept. The comparison
// of std::string with const char* compares the characters.
BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || className(window) != search->className) return TRUE;
  search->found = window;
  return FALSE;
}

// A top-level window of the process with the given class name, or null.
HWND findWindowOf(DWORD processId, const char* name) {
  WindowSearch search{processId, name, nullptr};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct ChildSearch {
  HWND parent;
  std::vector<HWND> children;
};

// EnumChildWindows visits every descendant, not only the direct children, so the GA_PARENT check
// keeps just the windows whose parent is `parent` itself; returning TRUE always visits them all.
BOOL CALLBACK collectDirectChild(HWND child, LPARAM parameter) {
  auto* search = reinterpret_cast<ChildSearch*>(parameter);
  if (GetAncestor(child, GA_PARENT) == search->parent) search->children.push_back(child);
  return TRUE;
}

// Flags 0 give a press and KEYEVENTF_KEYUP a release; both the virtual key and the scan code are
// filled, as Key carries them.
INPUT keyInput(const Key& key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key.virtualKey;
  input.ki.wScan = key.scanCode;
  input.ki.dwFlags = flags;
  return input;
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen.
INPUT mouseInput(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // The last pixel maps to 65535: on a screen 1920 wide, x = 1919 gives MulDiv(1919, 65535, 1919)
  // = 65535, and x = 959 gives 32750.
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  // Each event also moves the pointer to the point, so a button event lands there even if the
  // pointer moved in between.
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

// One SendInput call inserts the whole sequence in a row, so input from elsewhere cannot fall
// between its events.
void send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

// Each path takes the environment variable when it is set, else the build's macro.
std::string editorPath() {
  return pathFromEnvironmentOr("MORVANE_EDITOR_PATH", MORVANE_EDITOR_PATH);
}

std::string configPath() {
  return pathFromEnvironmentOr("MORVANE_CONFIG_PATH", MORVANE_CONFIG_PATH);
}

std::string screenshotDirectory() {
  return pathFromEnvironmentOr("MORVANE_SCREENSHOT_DIR", MORVANE_SCREENSHOT_DIR);
}

std::string plantedLibraryPath() {
  return pathFromEnvironmentOr("MORVANE_PLANTED_LIBRARY", MORVANE_PLANTED_LIBRARY);
}

// The condition is checked before the deadline, so one that already holds returns true without
// sleeping. With a timeout of 0 it is checked exactly once.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollMs);
  }
  return true;
}

// The command line holds only the quoted program path, so an argv[0] with spaces stays whole. It
// is a mutable string because CreateProcessA may write into it. On failure process_ is zeroed, so
// started() is false and the destructor does nothing.
EditorProcess::EditorProcess(const std::string& workingDirectory, WORD showState,
                             const std::string& program) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showState;
  std::string commandLine = "\"" + program + "\"";
  if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      workingDirectory.c_str(), &startup, &process_))
    process_ = PROCESS_INFORMATION{};
}

// Only a process still running is killed, with exit code 1, and waited on for up to kPatienceMs
// before both handles are closed.
EditorProcess::~EditorProcess() {
  if (!started()) return;
  if (running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kPatienceMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND EditorProcess::waitForMainWindow() const {
  if (!started()) return nullptr;
  HWND window = nullptr;
  // The result of waitUntil is not used: after the timeout the last window found, visible or not,
  // is returned.
  waitUntil([&] {
    window = findWindowOf(process_.dwProcessId, "MainWindow");
    return window != nullptr && IsWindowVisible(window);
  });
  // The editor shows its window at the end of its start-up; once it answers a message sent
  // from here, it waits in its message loop.
  if (window != nullptr)
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr);
  return window;
}

// A wait of 0 ms times out only while the process handle is unsignalled, that is, while the
// process has not ended.
bool EditorProcess::running() const {
  return started() && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool EditorProcess::waitUntilIdle() const {
  // WaitForInputIdle returns 0 once the editor waits for input with none pending. A timeout or a
  // failure gives false.
  return started() && WaitForInputIdle(process_.hProcess, kPatienceMs) == 0;
}

bool EditorProcess::waitForExit() const {
  return started() && WaitForSingleObject(process_.hProcess, kPatienceMs) == WAIT_OBJECT_0;
}

DWORD EditorProcess::exitCode() const {
  // STILL_ACTIVE comes back both for a process that never started and, from GetExitCodeProcess,
  // for one still running.
  DWORD code = STILL_ACTIVE;
  if (started()) GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

std::vector<HWND> childControls(HWND window) {
  ChildSearch search{window, {}};
  EnumChildWindows(window, collectDirectChild, reinterpret_cast<LPARAM>(&search));
  return search.children;
}

std::string className(HWND window) {
  char name[256] = {};
  // Longer names are cut to 255 characters. If the call fails, the zeroed buffer yields "".
  GetClassNameA(window, name, sizeof(name));
  return name;
}

RECT rectInClient(HWND control, HWND window) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The RECT is read as two POINTs, its top-left and bottom-right corners, both moved from screen
  // into `window`'s client coordinates. A control at screen (110, 230) in a window whose client
  // origin is at (100, 200) gets left 10 and top 30.
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SIZE outerSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The window rectangle includes the frame and caption, so this is larger than the client area.
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int checkState(HWND checkBox) {
  return static_cast<int>(SendMessageA(checkBox, BM_GETCHECK, 0, 0));
}

int selectedIndex(HWND list) {
  // CB_GETCURSEL gives CB_ERR (-1) when no entry is selected.
  return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
}

// Only the wide forms carry the text across processes; it comes back in the ANSI code page
// that the editor used to put it in.
std::string entryText(HWND list, int index) {
  // The length excludes the terminator: the buffer gets one more character for it, and the resize
  // drops it again. CB_ERR means the index is out of range.
  const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return "<no entry>";
  std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&wide[0]));
  wide.resize(static_cast<size_t>(length));
  // Two bytes per UTF-16 unit are enough in any ANSI code page. A failed conversion returns 0 and
  // clamps to an empty string.
  std::string text(wide.size() * 2, '\0');
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                        &text[0], static_cast<int>(text.size()), nullptr, nullptr);
  text.resize(static_cast<size_t>(std::max(bytes, 0)));
  return text;
}

void clickControl(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The centre is in screen coordinates: a rectangle from (100, 200) to (180, 224) is clicked at
  // (140, 212).
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  send({mouseInput(centre, 0), mouseInput(centre, MOUSEEVENTF_LEFTDOWN),
        mouseInput(centre, MOUSEEVENTF_LEFTUP)});
}

namespace {

// The presses of the keys from `first` on, then the releases of all of them in reverse.
std::vector<INPUT> chordFrom(const std::vector<Key>& keys, size_t first) {
  std::vector<INPUT> inputs;
  // Only the keys from `first` on are pressed, but the second loop releases every key, the last
  // pressed first. For {Alt, F4} from 1, F4 goes down and up, then Alt goes up.
  for (size_t at = first; at < keys.size(); ++at) inputs.push_back(keyInput(keys[at], 0));
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    inputs.push_back(keyInput(*key, KEYEVENTF_KEYUP));
  return inputs;
}

}  // namespace

void pressChord(const std::vector<Key>& keys) {
  send(chordFrom(keys, 0));
}

void pressChordHoldingFirst(const std::vector<Key>& keys, DWORD holdMs) {
  // `keys` must not be empty, since front() is read. The first key stays down for `holdMs` before
  // chordFrom presses the rest and releases all of them.
  send({keyInput(keys.front(), 0)});
  Sleep(holdMs);
  send(chordFrom(keys, 1));
}

void clickAt(HWND window, POINT point) {
  // `point` is a copy, converted in place from client to screen coordinates.
  ClientToScreen(window, &point);
  send({mouseInput(point, 0), mouseInput(point, MOUSEEVENTF_LEFTDOWN),
        mouseInput(point, MOUSEEVENTF_LEFTUP)});
}

void pressAndSlideOff(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // The release happens 40 pixels below the control's bottom edge, outside it, after the press at
  // its centre.
  const POINT below{centre.x, rect.bottom + 40};
  send({mouseInput(centre, 0), mouseInput(centre, MOUSEEVENTF_LEFTDOWN), mouseInput(below, 0),
        mouseInput(below, MOUSEEVENTF_LEFTUP)});
}

HWND focusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // The thread that owns `window` is asked, even in another process. Null comes back if the call
  // fails or if no window of that thread has the focus.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

HWND findProcessWindow(HWND window, const char* name) {
  DWORD processId = 0;
  // Finds the process that owns `window`, then its first top-level window with that class, as
  // findWindowOf does.
  GetWindowThreadProcessId(window, &processId);
  return findWindowOf(processId, name);
}

// Copied from the screen, not asked of the window: this is what a person sees.
ClientPixels::ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // GetClientRect's origin is (0, 0), so right and bottom are the width and height. Only the
  // origin is mapped to the screen, as the source of the copy.
  width_ = client.right;
  height_ = client.bottom;

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = width_;
  // With a top-down 32-bit DIB, row y starts at y * width in the buffer with no padding, which is
  // how at() indexes it.
  format.bmiHeader.biHeight = -height_;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  // If the bitmap cannot be made, pixels_ stays empty and the size is reset to 0, which callers
  // see as width() == 0.
  if (bitmap != nullptr) {
    HGDIOBJ original = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
    // GdiFlush finishes the pending BitBlt before the bits are read.
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    pixels_.assign(first, first + static_cast<size_t>(width_) * height_);
    SelectObject(copy, original);
    DeleteObject(bitmap);
  }
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  if (pixels_.empty()) width_ = height_ = 0;
}

COLORREF ClientPixels::at(int x, int y) const {
  // Outside the image the answer is CLR_INVALID, which equals no RGB colour. A pixel 0x00336699
  // gives RGB(0x33, 0x66, 0x99), that is, 0x00996633.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool ClientPixels::saveBitmap(const std::string& path) const {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width_;
  info.biHeight = -height_;
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  const DWORD pixelBytes = static_cast<DWORD>(pixels_.size() * sizeof(uint32_t));
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  // The pixels follow the two headers directly, with no palette, at offset 14 + 40 = 54. A 2 by 2
  // image has 16 pixel bytes and a bfSize of 70.
  header.bfOffBits = sizeof(header) + sizeof(info);
  header.bfSize = header.bfOffBits + pixelBytes;

  // CREATE_ALWAYS replaces an existing file, and share mode 0 keeps others out while it is
  // written.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // && stops at the first failed write. `written` is checked only for the pixels, and the handle
  // is closed in every case.
  bool complete = WriteFile(file, &header, sizeof(header), &written, nullptr) &&
                  WriteFile(file, &info, sizeof(info), &written, nullptr) &&
                  WriteFile(file, pixels_.data(), pixelBytes, &written, nullptr) &&
                  written == pixelBytes;
  return CloseHandle(file) && complete;
}
