/*
 * Keeps the screen root and a list of windows waiting for deletion. Switching screens and quitting
 * only detach windows and queue them, and DeleteRetiredWindows frees them later, when no window's
 * own code is running.
 */
#include "game/core/util/app_screen.h"

#include <vector>

#include "engine/ui/ui_wnd.h"

namespace {

UIWnd* gRoot = nullptr;
std::vector<UIWnd*> gRetired;

// Takes the root's children off, all but keep (a screen shown again stays alive).
void retireChildren(UIWnd* keep = nullptr) {
  if (!gRoot) return;
  while (gRoot->ChildCount() > 0) {
    UIWnd* child = gRoot->Child(0);
    gRoot->DetachChild(child);
    // The kept screen is detached as well but not queued, so SetCurrentScreen can add it again.
    if (child != keep) gRetired.push_back(child);
  }
}

}  // namespace

UIWnd* GetScreenRoot() { return gRoot; }

UIWnd* GetCurrentScreen() { return gRoot ? gRoot->Child(0) : nullptr; }

void CreateScreenRoot() {
  if (!gRoot) gRoot = new UIWnd;
}

void DeleteScreenRoot() {
  delete gRoot;
  gRoot = nullptr;
  DeleteRetiredWindows();
}

void SetCurrentScreen(UIWnd* screen) {
  if (!gRoot) {
    // The screen is taken over even when it cannot be shown: without a root, or when the root
    // refuses it, it is queued for deletion.
    gRetired.push_back(screen);
    return;
  }
  retireChildren(screen);
  if (screen && !gRoot->AddChild(screen)) gRetired.push_back(screen);
}

void QuitProgram() {
  retireChildren();
  if (gRoot) gRetired.push_back(gRoot);
  gRoot = nullptr;
}

void RetireWindow(UIWnd* window) {
  if (window) gRetired.push_back(window);
}

void DeleteRetiredWindows() {
  while (!gRetired.empty()) {
    std::vector<UIWnd*> batch;
    // A window's destructor may retire further windows. Swapping the list out first keeps the
    // loop's iterators valid, and the outer loop picks up the newcomers.
    batch.swap(gRetired);
    for (UIWnd* w : batch) delete w;
  }
}

void RemoveFromScreen(UIWnd* window) {
  UIWnd* root = GetScreenRoot();
  if (root && window) root->UnlistChild(window);
}
