/*
 * Holds the process's changeable description of its device and orders version texts. An
 * orientation change is stored first, then announced if notifications are on, then offered to the
 * view controllers, so observers already read the new value. Version comparison steps through both
 * texts together and hands each pair of digit runs to a helper that advances both pointers.
 */
#include "Platform/AppFramework/DeviceRecord.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HostSystem.h"
#include "Platform/AppFramework/ViewController.h"

#include <cstring>

namespace Orvex {

const char* const UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the digit runs starting at left and right by value and moves both past their run.
int CompareDigitRuns(const char*& left, const char*& right) {
    // Leading zeros are skipped but the last digit is kept: "007" becomes "7" and "0" stays "0".
    while (*left == '0' && IsDigit(left[1]))
        ++left;
    while (*right == '0' && IsDigit(right[1]))
        ++right;
    const char* leftEnd = left;
    const char* rightEnd = right;
    while (IsDigit(*leftEnd))
        ++leftEnd;
    while (IsDigit(*rightEnd))
        ++rightEnd;
    int result = 0;
    // With the zeros gone, the longer run is the larger number, so 10 beats 2 on length alone and
    // no run is long enough to overflow.
    if (leftEnd - left != rightEnd - right)
        result = leftEnd - left < rightEnd - right ? -1 : 1;
    else if (int digits = std::strncmp(left, right, static_cast<size_t>(leftEnd - left)); digits != 0)
        result = digits < 0 ? -1 : 1;
    left = leftEnd;
    right = rightEnd;
    return result;
}

} // namespace

DeviceRecord& DeviceRecord::GetCurrent() {
    static DeviceRecord* current = new DeviceRecord();
    return *current;
}

DeviceRecord::DeviceRecord() {
    Reset();
}

void DeviceRecord::Reset() {
    m_SystemName.clear();
    m_Model.clear();
    HostSystem::GetNames(m_SystemName, m_Model);
    m_SystemVersion = "8.2";
    m_Idiom = Idiom::Phone;
    m_Orientation = 1;
    m_OrientationNotificationDepth = 0;
}

void DeviceRecord::SetOrientation(int orientation) {
    if (orientation == m_Orientation)
        return;
    m_Orientation = orientation;
    Application* application = Application::GetShared();
    if (application && IsGeneratingDeviceOrientationNotifications())
        application->GetNotificationCenter().Post(UIDeviceOrientationDidChangeNotification, this);
    // Runs even when notifications are off or there is no application.
    ViewController::AttemptRotationToDeviceOrientation();
}

void DeviceRecord::EndGeneratingDeviceOrientationNotifications() {
    // Stops at zero, so an unmatched end cannot cancel a later begin.
    if (m_OrientationNotificationDepth > 0)
        --m_OrientationNotificationDepth;
}

int DeviceRecord::CompareSystemVersion(const char* version) const {
    return CompareVersions(m_SystemVersion.c_str(), version);
}

int DeviceRecord::CompareVersions(const char* left, const char* right) {
    left = left ? left : "";
    right = right ? right : "";
    while (*left != '\0' && *right != '\0') {
        if (IsDigit(*left) && IsDigit(*right)) {
            // For "8.10" against "8.2", the 8s and dots match, then 10 against 2 gives 1.
            if (int result = CompareDigitRuns(left, right); result != 0)
                return result;
            continue;
        }
        if (*left != *right)
            return static_cast<unsigned char>(*left) < static_cast<unsigned char>(*right) ? -1 : 1;
        ++left;
        ++right;
    }
    // At least one text has ended here; equal characters mean both have.
    if (*left == *right)
        return 0;
    return *left == '\0' ? -1 : 1;
}

} // namespace Orvex
