// A release for the publisher's tool to publish: a program file that carries only its version
// block, which the tests set to any version.
int main()
{
    return 0;
}
