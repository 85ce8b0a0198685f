// Platform/AppFramework/DeviceRecord.h
#pragma once
#include <string>

namespace Orvex {

// What the device says about itself: system name and version, hardware model text and interface
// idiom. Nothing here is measured from the hardware the program runs on beyond the defaults, so a
// test can pose as any device and system version and reach the branches that depend on them.
class DeviceRecord {
public:
    enum class Idiom { Phone, Pad };

    // The process's device, with the defaults until changed.
    static DeviceRecord& GetCurrent();

    DeviceRecord();

    const std::string& GetSystemName() const { return m_SystemName; }
    void SetSystemName(const char* name) { m_SystemName = name ? name : ""; }
    const std::string& GetSystemVersion() const { return m_SystemVersion; }
    void SetSystemVersion(const char* version) { m_SystemVersion = version ? version : ""; }
    const std::string& GetModel() const { return m_Model; }
    void SetModel(const char* model) { m_Model = model ? model : ""; }
    Idiom GetIdiom() const { return m_Idiom; }
    void SetIdiom(Idiom idiom) { m_Idiom = idiom; }

    // 0 unknown, 1 portrait, 2 upside down, 3 landscape left, 4 landscape right (5 and 6, face up
    // and down, are kept but turn no interface). A change posts "UIDeviceOrientationDidChangeNotification"
    // (object = this record) while notifications are generated, and turns the key window's root
    // controller when it allows the orientation.
    int GetOrientation() const { return m_Orientation; }
    void SetOrientation(int orientation);
    // Nested: generating stops at the last end.
    void BeginGeneratingDeviceOrientationNotifications() { ++m_OrientationNotificationDepth; }
    void EndGeneratingDeviceOrientationNotifications();
    bool IsGeneratingDeviceOrientationNotifications() const { return m_OrientationNotificationDepth > 0; }

    // Back to the defaults: the running kernel's system name and machine text, system version
    // "8.2", phone idiom, portrait, no orientation notifications.
    void Reset();

    // -1, 0 or 1 as the system version compares with the given one, numbers by their value.
    int CompareSystemVersion(const char* version) const;
    // Runs of digits compare by value ("8.10" after "8.2"), other characters by code; a text that
    // is a prefix of the other comes first ("8" before "8.0").
    static int CompareVersions(const char* left, const char* right);

private:
    std::string m_SystemName;
    std::string m_SystemVersion;
    std::string m_Model;
    Idiom m_Idiom = Idiom::Phone;
    int m_Orientation = 1;
    int m_OrientationNotificationDepth = 0;
};

extern const char* const UIDeviceOrientationDidChangeNotification;

} // namespace Orvex
