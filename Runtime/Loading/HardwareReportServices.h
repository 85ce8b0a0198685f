// Runtime/Loading/HardwareReportServices.h
#pragma once

namespace Orvex {

// Graphics start-up posts the hardware report and shutdown releases its request; the report is a
// web request, which sits above loading, so the web area installs it through the module-interface
// registry. The default object sends nothing.
class HardwareReportServices {
public:
    HardwareReportServices() = default;
    HardwareReportServices(const HardwareReportServices&) = delete;
    HardwareReportServices& operator=(const HardwareReportServices&) = delete;
    virtual ~HardwareReportServices() = default;

    // Once the graphics device is checked: posts the report when one is due and keeps its request.
    virtual void SendHardwareReport() {}
    // At shutdown: releases the kept request.
    virtual void ReleaseHardwareReport() {}
};

} // namespace Orvex
