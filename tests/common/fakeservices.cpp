/*
 * Picks the wrapped services before this object is offered or handed over, and gives the window
 * its former set back.
 */
#include "fakeservices.h"

#include "mainwindow/frmmain.h"

namespace kvtest {

FakeServices::FakeServices() : m_inner(&kv::services())
{
    m_offered.emplace(*this);
}

FakeServices::FakeServices(kv::frmMain &window) : m_inner(&window.Svc()), m_window(&window)
{
    window.setServices(this);
}

FakeServices::~FakeServices()
{
    if (m_window)
        m_window->setServices(m_inner);
}

} // namespace kvtest
