// The lists' objects for screen readers inside the process: which questions they answer, how long
// they live, and the lists without an accessibility library. What another process hears is the
// end-to-end tests' part (tests/e2e/screen_reader_e2e_test.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/common/window_reference.h"
#include "tests/win/accessible_answers.h"
#include "tests/win/editor_fixture.h"
#include "tests/win/import_patch.h"
#include "ui/controls.h"
#include "ui/main_window.h"

namespace {

class AccessibleNames : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    CoInitialize(nullptr);
  }
  void TearDown() override { CoUninitialize(); }
};

LRESULT askWindow(HWND window, LONG objectId) {
  return SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(objectId));
}

// A drop-down list as the builder makes one, never named: what every list answered before.
class PlainList {
 public:
  PlainList()
      : window_(CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", nullptr,
                                WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 50, 200, mainWindow,
                                nullptr, nullptr, nullptr)) {}
  ~PlainList() { DestroyWindow(window_); }
  PlainList(const PlainList&) = delete;
  PlainList& operator=(const PlainList&) = delete;
  HWND window() const { return window_; }

 private:
  HWND window_;
};

// Which object a question names, and whether a list answers it with its named object.
struct Question {
  const char* name;
  LONG objectId;
  bool named;
};

const Question questions[] = {
    {"client",          OBJID_CLIENT,            true },
    {"window",          OBJID_WINDOW,            false},
    {"vertical scroll", OBJID_VSCROLL,           false},
    {"class's index",   OBJID_QUERYCLASSNAMEIDX, false},
};

// A question a named list does not answer itself gets the answer a plain list gives.
TEST_F(AccessibleNames, ListsAnswerWithANamedObjectForTheirClientAreaAlone) {
  const PlainList plain;
  for (const Question& question : questions) {
    SCOPED_TRACE(question.name);
    const LRESULT answer = askWindow(memoryCombo, question.objectId);
    if (!question.named) {
      EXPECT_EQ(askWindow(plain.window(), question.objectId), answer);
      continue;
    }
    ASSERT_GT(answer, 0);
    IAccessible* object = nullptr;
    ASSERT_EQ(S_OK,
              ObjectFromLresult(answer, IID_IAccessible, 0, reinterpret_cast<void**>(&object)));
    EXPECT_EQ((Answer{S_OK, referenceControl("memoryCombo").list->caption[0]}), nameOf(object));
    object->Release();
  }
}

// Allocations and frees of the process heap made through this program's own imports, which
// the code under test uses for its objects; the system's libraries have imports of their own.
namespace heapWatch {

int allocations;
int frees;
decltype(&HeapAlloc) realHeapAlloc;
decltype(&HeapFree) realHeapFree;

LPVOID WINAPI heapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  ++allocations;
  return realHeapAlloc(heap, flags, size);
}

BOOL WINAPI heapFree(HANDLE heap, DWORD flags, LPVOID memory) {
  ++frees;
  return realHeapFree(heap, flags, memory);
}

class Watching {
 public:
  Watching() {
    realHeapAlloc = allocs_.original();
    realHeapFree = frees_.original();
    allocations = frees = 0;
  }
  bool patched() const { return allocs_.patched() && frees_.patched(); }

 private:
  const ImportPatch<decltype(&HeapAlloc)> allocs_{"kernel32.dll", "HeapAlloc", heapAlloc};
  const ImportPatch<decltype(&HeapFree)> frees_{"kernel32.dll", "HeapFree", heapFree};
};

}  // namespace heapWatch

IAccessible* objectOf(HWND list) {
  IAccessible* object = nullptr;
  ObjectFromLresult(askWindow(list, OBJID_CLIENT), IID_IAccessible, 0,
                    reinterpret_cast<void**>(&object));
  return object;
}

// Whether the list is there or not when it is asked and let go: held by a screen reader past a
// rebuild, the object answers for the gone list without its caption, and goes with the last
// release, not before.
TEST_F(AccessibleNames, AnObjectLivesUntilItsLastReleaseAndOutlivesItsList) {
  for (const bool rebuiltBetween : {false, true}) {
    SCOPED_TRACE(rebuiltBetween ? "list rebuilt while held" : "list kept");
    const heapWatch::Watching watching;
    ASSERT_TRUE(watching.patched());
    const HWND list = clockCombo;
    IAccessible* object = objectOf(list);
    ASSERT_NE(nullptr, object);
    object->AddRef();
    if (rebuiltBetween) rebuild();
    ASSERT_EQ(!rebuiltBetween, IsWindow(list) != FALSE);
    if (rebuiltBetween)
      EXPECT_NE("Uhr", nameOf(object).text) << "a gone list still speaks as if it were there";
    else
      EXPECT_EQ((Answer{S_OK, "Uhr"}), nameOf(object));
    object->Release();
    EXPECT_EQ(0, heapWatch::frees) << "freed while still held";
    object->Release();
    EXPECT_EQ(1, heapWatch::allocations);
    EXPECT_EQ(heapWatch::allocations, heapWatch::frees);
  }
}

// Where the system has no oleacc.dll, or one without the functions, a list answers every question
// as a plain list does. A library is loaded once per process, so the functions are taken away.
namespace withoutOleacc {

decltype(&GetProcAddress) realGetProcAddress;

FARPROC WINAPI lookUp(HMODULE module, LPCSTR name) {
  const bool oleaccFunction =
      HIWORD(name) != 0 && (lstrcmpA(name, "CreateStdAccessibleObject") == 0 ||
                            lstrcmpA(name, "LresultFromObject") == 0);
  return oleaccFunction ? nullptr : realGetProcAddress(module, name);
}

}  // namespace withoutOleacc

TEST_F(AccessibleNames, WithoutTheAccessibilityLibraryListsAnswerAsPlainOnes) {
  const PlainList plain;
  const ImportPatch<decltype(&GetProcAddress)> lookUps("kernel32.dll", "GetProcAddress",
                                                       withoutOleacc::lookUp);
  withoutOleacc::realGetProcAddress = lookUps.original();
  ASSERT_TRUE(lookUps.patched());
  for (const Question& question : questions) {
    SCOPED_TRACE(question.name);
    EXPECT_EQ(askWindow(plain.window(), question.objectId),
              askWindow(memoryCombo, question.objectId));
  }
}

// COM's identity rule: every interface the object hands out answers IUnknown with the same
// pointer. Of the system object's other interfaces none is handed out; what they told (the
// window, the children) a client still finds through IAccessible.
TEST_F(AccessibleNames, OneIdentityWhicheverInterfaceIsAskedFor) {
  struct Interface {
    const char* name;
    IID iid;
  };
  const Interface interfaces[] = {
      {"IUnknown",     IID_IUnknown    },
      {"IDispatch",    IID_IDispatch   },
      {"IAccessible",  IID_IAccessible },
      {"IEnumVARIANT", IID_IEnumVARIANT},
      {"IOleWindow",   IID_IOleWindow  },
  };
  IAccessible* object = objectOf(memoryCombo);
  ASSERT_NE(nullptr, object);
  IUnknown* identity = nullptr;
  ASSERT_EQ(S_OK, object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
  int handedOut = 0;
  for (const Interface& asked : interfaces) {
    SCOPED_TRACE(asked.name);
    IUnknown* handed = nullptr;
    if (object->QueryInterface(asked.iid, reinterpret_cast<void**>(&handed)) != S_OK) continue;
    ++handedOut;
    IUnknown* itsIdentity = nullptr;
    ASSERT_EQ(S_OK, handed->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&itsIdentity)));
    EXPECT_EQ(identity, itsIdentity);
    itsIdentity->Release();
    handed->Release();
  }
  EXPECT_EQ(3, handedOut) << "IUnknown, IDispatch and IAccessible, no more";

  HWND window = nullptr;
  EXPECT_EQ(S_OK, WindowFromAccessibleObject(object, &window));
  EXPECT_EQ(memoryCombo, window);
  IAccessible* standard = nullptr;
  ASSERT_EQ(S_OK, CreateStdAccessibleObject(memoryCombo, OBJID_CLIENT, IID_IAccessible,
                                            reinterpret_cast<void**>(&standard)));
  LONG children = -1, standardChildren = -2;
  object->get_accChildCount(&children);
  standard->get_accChildCount(&standardChildren);
  EXPECT_EQ(standardChildren, children);
  standard->Release();
  identity->Release();
  object->Release();
}

// The name read late-bound, as a script or an older client reads it: with the child left out
// and with the list itself named.
TEST_F(AccessibleNames, TheNameIsTheCaptionThroughIDispatchToo) {
  IAccessible* object = objectOf(refreshCombo);
  ASSERT_NE(nullptr, object);
  VARIANT self = itself();
  for (const UINT argumentCount : {0u, 1u}) {
    SCOPED_TRACE(argumentCount == 0 ? "child left out" : "the list itself");
    DISPPARAMS parameters{&self, nullptr, argumentCount, 0};
    VARIANT result;
    VariantInit(&result);
    const HRESULT answer =
        object->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                       &parameters, &result, nullptr, nullptr);
    ASSERT_EQ(VT_BSTR, result.vt);
    EXPECT_EQ((Answer{S_OK, referenceControl("refreshCombo").list->caption[0]}),
              textAnswer(answer, result.bstrVal));
  }
  object->Release();
}

VARIANT childId(LONG id) {
  VARIANT child = itself();
  child.lVal = id;
  return child;
}

// The name read late-bound, as a script reads it, of the child `id`.
Answer invokedName(IAccessible* object, LONG id) {
  VARIANT child = childId(id);
  DISPPARAMS parameters{&child, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  const HRESULT answer =
      object->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                     &parameters, &result, nullptr, nullptr);
  if (result.vt == VT_BSTR) return textAnswer(answer, result.bstrVal);
  VariantClear(&result);
  return textAnswer(answer, nullptr);
}

Answer nameOfChild(IAccessible* object, LONG id) {
  BSTR name = nullptr;
  const HRESULT answer = object->get_accName(childId(id), &name);
  return textAnswer(answer, name);
}

// The list itself is named by its caption; its children (the system's: the shown item, the
// button, the drop-down part, as many as the system's object has) keep the names the system's
// object gives them, whether asked directly or late-bound, and one past the last is refused
// alike.
TEST_F(AccessibleNames, OnlyTheListItselfIsNamedByItsCaptionOnEveryPath) {
  const std::vector<HWND> children = childWindows();
  for (size_t index = 0; index < referenceControlCount; ++index) {
    const ReferenceControl& list = referenceControls[index];
    if (!isReferenceList(list)) continue;
    SCOPED_TRACE(list.name);
    IAccessible* object = objectOf(children[index]);
    ASSERT_NE(nullptr, object);
    IAccessible* standard = nullptr;
    ASSERT_EQ(S_OK, CreateStdAccessibleObject(children[index], OBJID_CLIENT, IID_IAccessible,
                                              reinterpret_cast<void**>(&standard)));
    LONG childCount = 0;
    EXPECT_EQ(S_OK, standard->get_accChildCount(&childCount));
    for (LONG id = CHILDID_SELF; id <= childCount + 1; ++id) {
      SCOPED_TRACE("child " + std::to_string(id));
      const Answer expected =
          id == CHILDID_SELF ? Answer{S_OK, list.list->caption[0]} : nameOfChild(standard, id);
      EXPECT_EQ(expected, nameOfChild(object, id));
      EXPECT_EQ(expected, invokedName(object, id));
    }
    standard->Release();
    object->Release();
  }
}

// A code page where a character takes two bytes, played for the conversion the code under test
// makes: each pair of bytes is one character (0x4E00 plus the first byte), so a caption of n bytes
// is (n + 1) / 2 characters. The code pages asked for are kept.
namespace doubleByte {

std::vector<UINT> codePages;

int WINAPI convert(UINT codePage, DWORD, LPCCH text, int bytes, LPWSTR wide, int room) {
  codePages.push_back(codePage);
  if (bytes < 0) bytes = lstrlenA(text) + 1;
  const int length = (bytes + 1) / 2;
  if (room == 0) return length;
  if (room < length) return 0;
  for (int at = 0; at < length; ++at)
    wide[at] = static_cast<wchar_t>(0x4E00 + static_cast<unsigned char>(text[2 * at]));
  return length;
}

std::wstring converted(const char* text) {
  std::wstring wide(static_cast<size_t>(lstrlenA(text)), L'\0');
  wide.resize(static_cast<size_t>(
      convert(CP_ACP, 0, text, lstrlenA(text), &wide[0], static_cast<int>(wide.size()))));
  return wide;
}

}  // namespace doubleByte

// The name has the characters the conversion gives, as many as it gives, and comes from the
// ANSI code page the window's captions are drawn in.
TEST_F(AccessibleNames, TheNameHoldsTheConvertedCaptionAndNoStrayCharacters) {
  const std::vector<HWND> children = childWindows();
  for (const ReferenceCaption& caption : referenceCaptions()) {
    if (caption.labels == nullptr) continue;
    SCOPED_TRACE(caption.text[0]);
    IAccessible* object = objectOf(children[referenceIndexOf(caption.labels)]);
    ASSERT_NE(nullptr, object);
    doubleByte::codePages.clear();
    BSTR name = nullptr;
    {
      const ImportPatch<decltype(&MultiByteToWideChar)> conversions(
          "kernel32.dll", "MultiByteToWideChar", doubleByte::convert);
      ASSERT_TRUE(conversions.patched());
      EXPECT_EQ(S_OK, object->get_accName(itself(), &name));
    }
    // Read to its full length: a stray character may well be a zero.
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(doubleByte::converted(caption.text[0]), std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
    EXPECT_FALSE(doubleByte::codePages.empty());
    for (const UINT codePage : doubleByte::codePages) EXPECT_EQ(UINT{CP_ACP}, codePage);
    object->Release();
  }
}

}  // namespace
